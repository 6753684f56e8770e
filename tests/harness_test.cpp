/*
 * Checks the test harness in three layers: the option and script parsers called directly, a
 * ScriptPlayer feeding gestures into an in-process World, and the whole program started as a
 * separate process. The parser tests compare the fields read, or look for a phrase in the
 * exception's message. The player tests hand over the time before each frame and read back what a
 * logging component saw during it. The process tests leave their results in a temporary folder and
 * judge them by exit status, output, trace, log and SQLite store.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "core/Button.h"
#include "core/Trace.h"
#include "core/World.h"
#include "harness/Script.h"
#include "support/RunVelquor.h"

namespace {

using velquor::parseOptions;
using velquor::parseScript;
using velquor::ScriptPlayer;

TEST(HarnessOptions, ReadsEveryOption) {
  const velquor::Options o =
      parseOptions({"--headless", "--fps", "30", "--seed", "7", "--seconds", "2.5", "--frames", "9", "--script",
                    "s.jsonl", "--trace", "t.jsonl", "--trace-every", "4", "--data-dir", "/tmp/d", "--autoplay"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.frames, 9);
  EXPECT_EQ(o.scriptPath, "s.jsonl");
  EXPECT_EQ(o.tracePath, "t.jsonl");
  EXPECT_EQ(o.traceEvery, 4);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  // The command line has no --skip-menu, so skipMenu can only be on because --autoplay turned it
  // on.
  EXPECT_TRUE(o.autoplay && o.skipMenu);
  EXPECT_FALSE(o.autoplayRuns);
  EXPECT_FALSE(o.autoplayRunSeconds) << "a plain autoplay steers to the end";
}

// Runs that are to end are let go after a while, unless told how long to steer.
TEST(HarnessOptions, AutoplayRunsImplyAutoplayAndAnEndToEachRun) {
  const velquor::Options runs = parseOptions({"--autoplay-runs", "3"});
  EXPECT_TRUE(runs.autoplay && runs.skipMenu);
  EXPECT_EQ(runs.autoplayRuns, 3);
  EXPECT_EQ(runs.autoplayRunSeconds, 30.0);
  // An explicit 0 is kept and not replaced by the default of 30, even though it stands before
  // --autoplay-runs. The default may therefore only be filled in once it is known that no value
  // was given.
  EXPECT_EQ(parseOptions({"--autoplay-run-seconds", "0", "--autoplay-runs", "1"}).autoplayRunSeconds, 0.0);
  EXPECT_TRUE(parseOptions({"--autoplay-run-seconds", "2.5"}).autoplay);
}

TEST(HarnessOptions, RejectsBadCommandLines) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},         {"--fps"},           {"--fps", "fast"},      {"--fps", "0"},       {"--seed", "-1"},
      {"--seconds", "-2"}, {"--frames", "1.5"}, {"--trace-every", "0"}, {"--seconds", "nan"}, {"headless"},
  };
  // Numbers out of range are rejected, never cut down to one that fits.
  const std::vector<std::vector<std::string>> outOfRange = {
      {"--fps", "4294967297"},
      {"--fps", "1001"},
      {"--fps", "-60"},
      {"--seed", "18446744073709551616"},
      {"--frames", "9223372036854775808"},
      {"--frames", "-1"},
      {"--trace-every", "4294967297"},
      {"--seconds", "1e400"},
      {"--seconds", "inf"},
      {"--seed", "+5"},
      {"--fps", " 60"},
      {"--fps", ""},
      {"--autoplay-runs", "0"},
      {"--autoplay-runs", "2147483648"},
      {"--autoplay-runs", "1.5"},
      {"--autoplay-run-seconds", "-1"},
  };
  // 4294967297 is 2^32 + 1, which would pass as a valid 1 if it were cut to 32 bits. "+5" and "
  // 60" are forms that the C number parsers accept, so the options have to be stricter than those.
  // The message names the option and its last argument, to tell which entry was accepted.
  for (const auto* list : {&bad, &outOfRange})
    for (const auto& args : *list)
      EXPECT_THROW(parseOptions(args), velquor::OptionError) << args[0] << " " << args.back();
  // The largest accepted values sit right below refused ones: 2^64 - 1 is a seed while 2^64 is
  // not, and 1000 is a frame rate while 1001 is not.
  EXPECT_EQ(parseOptions({"--seed", "18446744073709551615"}).seed, UINT64_MAX);
  EXPECT_EQ(parseOptions({"--fps", "1000"}).fps, 1000);
}

TEST(HarnessOptions, MessagesQuoteValuesOnOneLine) {
  // A newline can reach a message by two ways, as the value of a known option and as part of an
  // unknown option's name.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--fps", "6\n0"}, {"--warp\nnine"}}) {
    try {
      parseOptions(args);
      ADD_FAILURE() << "accepted";
    } catch (const velquor::OptionError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      // Looks for a backslash followed by the letter n: the newline has to be shown escaped, not
      // just dropped.
      EXPECT_NE(message.find("\\n"), std::string::npos) << message;
    }
  }
}

// Parses a script held in a string. A ScriptError passes through to the caller, which the
// rejection test relies on.
std::vector<velquor::ScriptLine> script(const std::string& text) {
  std::istringstream in(text);
  return parseScript(in);
}

TEST(HarnessScript, ReadsEveryAction) {
  const auto lines = script(
      "{\"t\":0,\"pointer\":\"down\",\"x\":540,\"y\":800}\n"
      "\n"
      "{\"t\":0.5,\"swipe\":\"right\"}\n"
      "{\"t\":0.5,\"doubletap\":true}\n"
      "{\"t\":1,\"press\":\"play\"}\n"
      "{\"t\":1,\"app\":\"pause\"}\n"
      "{\"t\":1,\"screen\":[720,1280]}\n"
      "{\"t\":2,\"dump\":\"scene\"}\n"
      "{\"t\":3,\"quit\":true}\n");
  // Nine lines of text give eight entries, since the blank second line adds none. Lines may share
  // a time, as the two at 0.5 and the three at 1 do; only a smaller time than the one before is
  // refused.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].at, vq::Vec2(540, 800));
  EXPECT_EQ(lines[1].lineNumber, 3) << "blank lines still count";
  EXPECT_EQ(lines[1].word, "right");
  EXPECT_EQ(lines[3].word, "play");
  EXPECT_EQ(lines[5].width, 720);
  EXPECT_EQ(lines[7].action, velquor::ScriptLine::Action::Quit);
}

TEST(HarnessScript, RejectsMalformedLinesNamingTheLine) {
  struct Case {
    std::string text;
    std::string says;
  };
  // Each expected text is a part of the message, so the wording around it may change. The last two
  // cases hold nothing but blanks where they fail: the overlong line of spaces shows that length
  // is checked even on a line without an action, and the script of bare newlines has only short
  // lines, so just the limit on the whole script can refuse it.
  const std::vector<Case> cases = {
      {"{\"t\":0,\"quit\":true}\n{\"t\":1,\"swipe\":", "line 2: not valid JSON"},
      {"{\"t\":0,\"jump\":true}", "line 1: unknown field \"jump\""},
      {"{\"t\":0}", "line 1: needs exactly one action"},
      {"{\"t\":0,\"quit\":true,\"dump\":\"scene\"}", "line 1: needs exactly one action"},
      {"{\"swipe\":\"left\"}", "line 1: missing \"t\""},
      {"{\"t\":0,\"pointer\":\"down\",\"x\":1}", "line 1: missing \"y\""},
      {"{\"t\":0,\"swipe\":\"sideways\"}", "line 1: \"swipe\" must be one of"},
      {"{\"t\":2,\"quit\":true}\n{\"t\":1,\"quit\":true}", "line 2: \"t\" goes backwards"},
      {"{\"t\":-1,\"quit\":true}", "line 1: \"t\" must be"},
      {"{\"t\":0,\"screen\":[0,10]}", "line 1: \"screen\""},
      {"{\"t\":0,\"screen\":[4294967297,10]}", "line 1: \"screen\""},
      {"{\"t\":0,\"screen\":[16385,10]}", "line 1: \"screen\""},
      {"{\"t\":0,\"screen\":[-1080,1920]}", "line 1: \"screen\""},
      {"{\"t\":0,\"screen\":[1080.5,1920]}", "line 1: \"screen\""},
      {"{\"t\":0,\"pointer\":\"down\",\"x\":1e300,\"y\":1}", "line 1: \"x\" must be"},
      {"[1,2]", "line 1: each line must be a JSON object"},
      {"{\"t\":0,\"a\\nb\":1}", "line 1: unknown field \"a\\nb\""},
      {"{\"t\":0,\"quit\":true}\n" + std::string(velquor::kMaxScriptLineBytes + 1, ' '), "line 2: longer than"},
      {std::string(velquor::kMaxScriptBytes + 1, '\n'), "the script is longer than"},
  };
  for (const Case& c : cases) {
    try {
      script(c.text);
      ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
    } catch (const velquor::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// Writes down the pointer as each frame sees it.
struct PointerLog : vq::ComponentOf<PointerLog> {
  // One entry for each frame, the words in the order down, held, up and then the position: "down
  // held 540,960" for a press, "756,960" alone when nothing happens. The tests compare these
  // strings exactly, so the format and its spaces matter.
  std::vector<std::string> frames;
  bool paused = false;
  void onFrame() override {
    const vq::Pointer& p = world().input().pointer;
    std::ostringstream s;
    s << (p.wentDown ? "down " : "") << (p.held ? "held " : "") << (p.released ? "up " : "") << p.position.x << ","
      << p.position.y;
    frames.push_back(s.str());
  }
  void onAppPause(bool on) override { paused = on; }
};

// Gives each test a new world at time zero. The world is declared before the reference to the log,
// because members are initialised in that order and the log is created in the world.
struct ScriptPlayerTest : ::testing::Test {
  vq::World world;
  PointerLog& pointer = world.create("log").add<PointerLog>();
  // Each call makes a new player but goes on with the same world, so the clock and the logged
  // frames carry over from one call to the next.
  void play(const std::string& text, int frames) {
    ScriptPlayer player(script(text));
    for (int i = 0; i < frames; ++i) {
      // The player gets the time the coming frame will reach, not the time before it: 1/60 for the
      // first frame. Its input must be in place before world.frame, or the components would see it
      // a frame late.
      player.beforeFrame(world, world.time().unscaledTime() + 1 / 60.0);
      world.frame(1 / 60.0f);
      player.afterFrame(world, nullptr);
    }
  }
};

TEST_F(ScriptPlayerTest, SwipeIsDownMoveUpOverThreeFramesFromTheCentre) {
  play("{\"t\":0,\"swipe\":\"right\"}", 4);
  // 1080 x 1920: the centre is (540, 960) and a fifth of the width is 216.
  EXPECT_EQ(pointer.frames, (std::vector<std::string>{"down held 540,960", "held 756,960", "up 756,960", "756,960"}));
}

TEST_F(ScriptPlayerTest, GesturesQueueAndEachPlaysOutInFull) {
  // A swipe a frame after another, a tap in the same frame as the second: each waits for
  // the one before it, and nothing is pressed and lifted in one frame.
  play(
      "{\"t\":0,\"swipe\":\"right\"}\n{\"t\":0.02,\"swipe\":\"up\"}\n"
      "{\"t\":0.02,\"pointer\":\"down\",\"x\":10,\"y\":20}\n{\"t\":0.02,\"pointer\":\"up\",\"x\":10,\"y\":20}",
      9);
  // The second swipe is due in frame 2 but starts in frame 4, once the first has been lifted. It
  // ends at 960 + 216 = 1176, so up means a larger y. The tap's down and up are due together, yet
  // take frames 7 and 8.
  EXPECT_EQ(pointer.frames,
            (std::vector<std::string>{"down held 540,960", "held 756,960", "up 756,960", "down held 540,960",
                                      "held 540,1176", "up 540,1176", "down held 10,20", "up 10,20", "10,20"}));
}

TEST_F(ScriptPlayerTest, DoubleTapPressesTwiceATenthApart) {
  play("{\"t\":0,\"doubletap\":true}", 10);
  std::vector<int> downs;
  // Collects the indices of the frames with a press; "down" can only stand at the start of an
  // entry, as the log writes it first.
  for (size_t i = 0; i < pointer.frames.size(); ++i)
    if (pointer.frames[i].rfind("down", 0) == 0) downs.push_back(static_cast<int>(i));
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[1] - downs[0], 6) << "0.1 s at 60 frames a second";
  EXPECT_EQ(pointer.frames[1].find("held"), std::string::npos) << "released between the taps";
}

TEST_F(ScriptPlayerTest, LinesWaitForTheirTimeAndScreenAndAppApply) {
  // Two frames reach 2/60 = 0.033 s, short of 0.05, and this player is then dropped with both
  // lines still waiting.
  play("{\"t\":0.05,\"screen\":[720,1280]}\n{\"t\":0.05,\"app\":\"pause\"}", 2);
  EXPECT_EQ(world.input().screen.width, 1080) << "0.05 s is the third frame";
  EXPECT_FALSE(pointer.paused);
  // The world's clock has kept running, so the first frame of this call is the world's third, at
  // 3/60 = 0.05 s, and both lines fall due within the call.
  play("{\"t\":0.05,\"screen\":[720,1280]}\n{\"t\":0.05,\"app\":\"pause\"}", 3);
  EXPECT_EQ(world.input().screen.width, 720);
  EXPECT_TRUE(pointer.paused);
}

TEST_F(ScriptPlayerTest, PressClicksOnlyAnActiveButton) {
  int clicks = 0;
  // The press line finds its button by this object's name. The local variable hides the fixture's
  // play(), and the test calls the player itself to choose the times.
  vq::SceneObject& play = world.create("play");
  play.add<vq::Button>().addListener([&] { clicks++; });
  ScriptPlayer player(script("{\"t\":0,\"press\":\"play\"}\n{\"t\":0.1,\"press\":\"play\"}"));
  world.frame(1 / 60.0f);
  player.beforeFrame(world, 1 / 30.0);
  EXPECT_EQ(clicks, 1);
  play.setActive(false);
  // At 0.2 s the second press is due, but its object is switched off, so the count has to stay at
  // 1.
  player.beforeFrame(world, 0.2);
  EXPECT_EQ(clicks, 1);
}

using testsupport::runVelquor;
using testsupport::TempDir;

// Splits text at the newlines. A newline at the very end adds no empty entry, so the size is the
// number of lines written.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(HarnessRun, WritesATraceLinePerFrame) {
  TempDir dir;
  const auto r = runVelquor("--headless --frames 120 --seed 5 --data-dir " + dir.path().string() + " --trace " +
                            (dir / "t.jsonl").string());
  ASSERT_EQ(r.status, 0) << r.output;
  const auto trace = lines(testsupport::readFile(dir / "t.jsonl"));
  ASSERT_EQ(trace.size(), 120u);
  const auto first = nlohmann::json::parse(trace.front());
  const auto last = nlohmann::json::parse(trace.back());
  EXPECT_EQ(first["frame"], 1);
  EXPECT_EQ(last["frame"], 120);
  // 120 frames at the default 60 a second make 2 s; the tolerance takes up the rounding of the
  // summed frame times.
  EXPECT_NEAR(last["t"].get<double>(), 2.0, 1e-4);
  EXPECT_EQ(first["log"][0], "Velquor seed 5");
  for (const char* field : {"gt", "dt", "timescale", "log"}) EXPECT_TRUE(last.contains(field)) << field;
}

TEST(HarnessRun, AnAutoplayedRunReplaysExactlyFromItsSeed) {
  TempDir dir;
  // Twenty seconds of play past the main menu's play, each run with a fresh store.
  const auto play = [&](int seed, const std::string& name) {
    const auto r = runVelquor("--headless --autoplay --seconds 27.5 --seed " + std::to_string(seed) + " --data-dir " +
                              (dir / name).string() + " --trace " + (dir / (name + ".jsonl")).string());
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be used
    // in a function that returns one.
    EXPECT_EQ(r.status, 0) << r.output;
    return testsupport::readFile(dir / (name + ".jsonl"));
  };
  const std::string a = play(11, "a");
  EXPECT_EQ(a, play(11, "b")) << "the whole trace, frame by frame";

  // Real play: far along, with lane changes, jumps or rolls on the way, and alive.
  const auto frames = lines(a);
  // 27.5 s at 60 frames a second are 1650 lines, which also shows that the run wasn't cut short.
  ASSERT_EQ(frames.size(), 1650u);
  int swipes = 0;
  for (const std::string& line : frames) {
    const auto frame = nlohmann::json::parse(line);
    for (const auto& e : frame["ev"]) {
      // The slide sound stands for a swipe. The name is read only after the event proves to be a
      // sound, because indexing a const JSON object with a key it lacks is undefined.
      swipes += e["ev"] == "sound" && e["name"] == "slide";
      EXPECT_NE(e["ev"], "death");
    }
  }
  EXPECT_GE(swipes, 5);
  // At 16 a second at the first game's time scale 0.6, from the start's 1.5 s on: some 180.
  EXPECT_GT(nlohmann::json::parse(frames.back())["pos"][2].get<double>(), 150);

  // Another seed lays another track and plays it otherwise (the log, which names the
  // seed, left aside).
  const auto withoutLog = [](const std::string& trace) {
    std::vector<nlohmann::json> out;
    for (const std::string& line : lines(trace)) {
      auto j = nlohmann::json::parse(line);
      j.erase("log");
      out.push_back(std::move(j));
    }
    return out;
  };
  EXPECT_NE(withoutLog(a), withoutLog(play(12, "c")));
}

TEST(HarnessRun, FreshDataDirectoryHoldsTheFirstInstallKeys) {
  TempDir dir;
  ASSERT_EQ(runVelquor("--headless --frames 1 --data-dir " + dir.path().string()).status, 0);
  sqlite3* db = nullptr;
  // Opened read-only, SQLite doesn't create a missing file, so this fails if the run wrote no
  // store.
  ASSERT_EQ(sqlite3_open_v2((dir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr);
  std::map<std::string, std::string> stored;
  // The text pointers last only until the next step, so each key and value is copied into the map
  // at once.
  while (sqlite3_step(rows) == SQLITE_ROW)
    stored[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
        reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
  // The statement goes first, since sqlite3_close refuses to close a connection that still has one
  // open.
  sqlite3_finalize(rows);
  sqlite3_close(db);
  const std::map<std::string, std::string> expected = {
      {"coin", "0"},       {"key", "0"},
      {"coinmuving", "0"}, {"van", "0"},
      {"setting", "1"},    {"fly", "0"},
      {"itemfly", "0"},    {"giay", "0"},
      {"magnet", "0"},     {"x2", "0"},
      {"vanchinh", "1"},   {"vantron", "0"},
      {"vancamap", "0"},   {"selectedvan", "vanchinh"},
      {"nvchinh", "0"},    {"nvgirl", "1"},
      {"nvgau", "0"},      {"nowcharacter", "nvgirl"},
      {"firstStart", "1"},
  };
  // The whole maps are compared, so a key added at first install fails here until it is listed
  // above, just as a missing one does.
  EXPECT_EQ(stored, expected);
  EXPECT_NE(testsupport::readFile(dir / "velquor.log").find("Velquor seed"), std::string::npos);
}

TEST(HarnessRun, BadInputExitsWithStatusTwoAndOneLine) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program reads it.
  std::ofstream(dir / "bad.jsonl") << "{\"t\":0,\"quit\":true}\n{\"t\":1,\"fly\":true}\n";
  struct Case {
    std::string args;
    std::string says;
  };
  for (const Case& c :
       {Case{"--headless --warp 9", "unknown option \"--warp\""}, Case{"--headless --fps", "--fps needs a value"},
        Case{"--headless --fps 4294967297", "--fps needs a whole number from 1 to 1000"},
        Case{"--headless --autoplay-runs 0", "--autoplay-runs needs a whole number from 1 to"},
        Case{"--headless --script " + (dir / "bad.jsonl").string(), "script line 2: unknown field \"fly\""},
        Case{"--headless --script " + (dir / "none.jsonl").string(), "cannot read the script"},
        Case{"--headless --script " + dir.path().string(), "is a folder"},
        Case{"--headless --script /dev/zero", "script line 1: longer than 65536 bytes"},
        // A newline in a value stays in the one line, escaped.
        Case{"--headless --script '" + (dir / "no\nne.jsonl").string() + "'", "no\\nne.jsonl\""}}) {
    // The case's arguments come last so that "--fps" can end the command line and truly lack a
    // value; with --data-dir after it, that would be taken as the value.
    const auto r = runVelquor("--data-dir " + dir.path().string() + " " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(lines(r.output).size(), 1u) << r.output;
  }
}

TEST(HarnessRun, ScriptQuitsAndDumpsTheScene) {
  TempDir dir;
  std::ofstream(dir / "s.jsonl") << "{\"t\":0.5,\"dump\":\"scene\"}\n{\"t\":1,\"quit\":true}\n";
  const auto r = runVelquor("--headless --data-dir " + dir.path().string() + " --script " + (dir / "s.jsonl").string() +
                            " --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(r.status, 0) << r.output;
  const auto trace = lines(testsupport::readFile(dir / "t.jsonl"));
  // Nothing but the script's quit ends this run: 1 s is frame 60, and the dump adds a line of its
  // own.
  ASSERT_EQ(trace.size(), 61u) << "60 frames and the dump";
  // The dump due at 0.5 s follows the line of frame 30. Frames 1 to 30 take the indices 0 to 29,
  // so it stands at index 30.
  const auto dump = nlohmann::json::parse(trace[30]);
  ASSERT_EQ(dump["dump"], "scene");
  EXPECT_EQ(dump["frame"], 30);
  bool sawStore = false;
  // A null parent marks an object at the root of the scene.
  for (const auto& o : dump["objects"]) sawStore |= o["name"] == "managerdata" && o["parent"].is_null();
  EXPECT_TRUE(sawStore);
}

TEST(HarnessRun, HelpListsTheOptions) {
  // Asking for help counts as success, with status 0, where a refused command line gives 2.
  const auto r = runVelquor("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* o : {"--headless", "--fps", "--seed", "--seconds", "--frames", "--script", "--trace",
                        "--trace-every", "--data-dir", "--autoplay-runs", "--autoplay-run-seconds"})
    EXPECT_NE(r.output.find(o), std::string::npos) << o;
}

}  // namespace
