// The session's line at exit: its counts agree with what the trace shows happened, in the
// log file as on standard error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/RunVelquor.h"

namespace {

using nlohmann::json;

struct Session {
  double gameSeconds = 0;
  long long frames = 0;
  int runs = 0, deaths = 0;
  int startObjects = 0, endObjects = 0;
};

// The figures of the one session line in text; fails the test when there is not exactly one.
Session sessionLine(const std::string& text) {
  static const std::regex line(
      R"(Session: ([0-9.]+) s of game time in ([0-9]+) frames, ([0-9]+) runs, ([0-9]+) deaths, ([0-9]+) scene )"
      R"(objects as the first run set off, ([0-9]+) at the end, peak RSS [0-9]+ MB)");
  Session s;
  int found = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it, ++found) {
    const std::smatch& m = *it;
    s = {std::stod(m[1]), std::stoll(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
  }
  EXPECT_EQ(found, 1) << text;
  return s;
}

TEST(SessionSummary, CountsTheRunsAndDeathsTheTraceShows) {
  struct Case {
    const char* what;
    const char* arguments;
    const char* script;
    int runs;
  };
  const Case cases[] = {
      {"runs after runs through play again", "--autoplay-runs 2 --autoplay-run-seconds 5 --seed 4", "", 2},
      // The run's first death comes at 10.8 s; the revive goes on with the same run until
      // the next deadly face, and the game over after it.
      {"a revive goes on with the same run", "--skip-menu --seed 4 --seconds 30",
       "{\"t\":12,\"call\":\"Playermuving.playnowthehere\"}\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    std::string arguments = std::string("--headless ") + c.arguments + " --data-dir " + (dir / "data").string() +
                            " --trace " + (dir / "trace.jsonl").string();
    if (*c.script) {
      std::ofstream(dir / "script.jsonl") << c.script;
      arguments += " --script " + (dir / "script.jsonl").string();
    }
    const auto run = testsupport::runVelquor(arguments);
    ASSERT_EQ(run.status, 0) << run.output;

    long long frames = 0;
    int deaths = 0, revives = 0;
    double gameSeconds = 0;
    std::istringstream trace(testsupport::readFile(dir / "trace.jsonl"));
    for (std::string text; std::getline(trace, text);) {
      const json l = json::parse(text);
      if (!l.contains("frame") || l.contains("dump")) continue;
      frames = l["frame"];
      gameSeconds = l["gt"];
      for (const json& e : l["ev"]) {
        deaths += e["ev"] == "death";
        revives += e["ev"] == "revive";
      }
    }
    if (*c.script) {
      ASSERT_EQ(revives, 1) << "the script's revive came while the character was down";
    }

    const Session s = sessionLine(run.output);
    EXPECT_EQ(s.frames, frames);
    EXPECT_NEAR(s.gameSeconds, gameSeconds, 0.05);
    EXPECT_EQ(s.runs, c.runs);
    EXPECT_EQ(s.deaths, deaths);
    EXPECT_GT(deaths, c.runs - 1) << "every run but the last was lost";
    EXPECT_GT(s.startObjects, 0);
    EXPECT_GT(s.endObjects, 0);
    const Session logged = sessionLine(testsupport::readFile(dir / "data" / "velquor.log"));
    EXPECT_EQ(logged.frames, s.frames);
  }
}

}  // namespace
