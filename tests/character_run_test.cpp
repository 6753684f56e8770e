// The character in the whole game, driven as a player would through the harness.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunVelquor.h"

namespace {

using nlohmann::json;

std::vector<json> frames(const std::string& trace) {
  std::vector<json> lines;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line))
    if (json j = json::parse(line); j.contains("frame")) lines.push_back(std::move(j));
  return lines;
}

bool has(const json& list, const std::string& name) {
  for (const json& v : list)
    if (v == name) return true;
  return false;
}

// Play is pressed on the main menu at 7.55 s: the run is on from 8.33 s and at full speed
// from about 9.2 s, at the first game's time scale 0.6; the gestures come after that.
TEST(CharacterRun, ASwipeChangesLaneAndAJumpLands) {
  testsupport::TempDir dir;
  std::ofstream(dir / "script.jsonl") << "{\"t\":9.5,\"swipe\":\"right\"}\n"
                                         "{\"t\":10.5,\"swipe\":\"up\"}\n"
                                         "{\"t\":12,\"quit\":true}\n";
  const auto run =
      testsupport::runVelquor("--headless --skip-menu --seed 5 --data-dir " + (dir / "data").string() + " --script " +
                              (dir / "script.jsonl").string() + " --trace " + (dir / "trace.jsonl").string());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<json> lines = frames(testsupport::readFile(dir / "trace.jsonl"));
  ASSERT_GT(lines.size(), 690u);

  int slides = 0, leftCentre = -1, settled = -1, top = -1, landed = -1;
  double highest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const json& l = lines[i];
    ASSERT_EQ(l["isplay"], i >= 499) << "frame " << l["frame"];
    for (const json& e : l["ev"])
      if (e["ev"] == "sound" && e["name"] == "slide") slides++;
    const double x = l["pos"][0], y = l["pos"][1];
    // The start line's drop onto the ground may move x by a hair.
    if (std::abs(x) > 0.01 && leftCentre < 0) leftCentre = static_cast<int>(i);
    if (x == 2.5 && settled < 0) settled = static_cast<int>(i);
    if (settled >= 0 && static_cast<int>(i) > settled) {
      EXPECT_EQ(x, 2.5) << "frame " << l["frame"];
    }
    if (y > highest) {
      highest = y;
      top = static_cast<int>(i);
    }
    if (highest > 2.0 && y < 1.0 && landed < 0 && has(l["anim"], "down") && !has(l["anim"], "jump"))
      landed = static_cast<int>(i);
  }
  EXPECT_EQ(slides, 2) << "the lane change and the jump";
  EXPECT_GT(leftCentre, 568) << "the swipe comes at 9.5 s";
  EXPECT_GT(settled, leftCentre);
  // About 0.17 s of game time.
  EXPECT_LT(settled, leftCentre + 32);
  EXPECT_GT(highest, 3.0) << "the jump rises";
  EXPECT_GT(landed, top) << "and lands on the ground";
  EXPECT_NEAR(lines.back()["pos"][1].get<double>(), 0.965, 0.01);
  EXPECT_EQ(lines.back()["vel"], json::array({0.0, 0.0, 0.0}));
}

}  // namespace
