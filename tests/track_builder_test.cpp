// The track builder on the real track content: the initial layout, the pattern catalogue,
// the start patterns, recycling and laying as the character runs, and the resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Trace.h"
#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "run/Playermuving.h"
#include "scene/track.h"
#include "track/Makesupway.h"
#include "track/Shipmuving.h"
#include "track/TrackState.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A "pattern" event from the trace: the pattern's number and the z it was laid at.
struct Laid {
  int n;
  float z;
};
// A "segment" event from the trace: the scenery slot and the z where its piece starts.
struct Placed {
  int slot;
  float z;
};

// A world with the track, the character standing on the start line, and the trace read
// back after every frame.
struct TrackRun {
  // The order of these members matters: trace writes to traceOut, and world holds pointers to
  // store and trace, so world comes after them and is destroyed first.
  vq::MemoryPreferenceStore store;
  std::stringstream traceOut;
  vq::Trace trace{traceOut};
  vq::World world{1};
  Makesupway* builder = nullptr;
  vq::SceneObject* player = nullptr;
  std::vector<Laid> patterns;
  std::vector<Placed> segments;

  TrackRun() {
    // The tests move the character themselves.
    runState().speedmuving = 0.0f;
    world.services().prefs = &store;
    world.services().trace = &trace;
  }

  RunState& runState() { return world.context<RunState>(); }
  TrackState& trackState() { return world.context<TrackState>(); }

  // Builds the track as the game scene does, with or without the tutorial, and the
  // character standing on the start line.
  void build(bool firstRun = false, uint64_t seed = 1) {
    // A store without this key counts as a first run, which brings the tutorial.
    if (!firstRun) store.setInt("hd", 1);
    // Seeded before the scene loads, so the start patterns drawn later depend on the seed alone
    // and a test can repeat them.
    world.random().reseed(seed);
    world.addScene("track", [this](vq::World& w) {
      buildTrack(w);
      player = &w.create("player");
      player->setPosition({0.0f, 1.0f, 0.0f});
      player->add<Playermuving>();
    });
    world.loadSceneNow("track");
    builder = world.instance<Makesupway>();
  }

  // Every frame is closed in the trace, and the events are read back once after the last, so
  // patterns and segments are up to date when this returns.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.frame(kFrame);
      trace.endFrame(world);
    }
    collectEvents();
  }
  // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31.
  void seconds(float s) { frames(static_cast<int>(std::ceil(s / kFrame))); }
  // Through the initial layout and the start patterns.
  void settle() { seconds(5.0f); }

  // Runs the character from where it is to z at speed units per second.
  void runTo(float z, float speed = 16.0f) {
    // The position is read once and then kept here, so a move that other code makes on the
    // character along the way is overwritten by the next step. At speed 16 a step is about 0.27
    // units, and the last is cut short to land exactly on z. A character already at or past z
    // stays and no frame runs.
    vq::Vec3 p = player->position();
    while (p.z < z) {
      p.z = std::min(z, p.z + speed * kFrame);
      player->setPosition(p);
      frames(1);
    }
  }

  // Reads only the lines added since the last call and appends to patterns and segments, so a test
  // that wants just the events of its own part clears those two first.
  void collectEvents() {
    std::string line;
    while (std::getline(traceOut, line)) {
      const auto json = vq::Trace::Json::parse(line);
      for (const auto& e : json["ev"]) {
        if (e["ev"] == "pattern") patterns.push_back({e["n"].get<int>(), e["z"].get<float>()});
        if (e["ev"] == "segment") segments.push_back({e["slot"].get<int>(), e["z"].get<float>()});
      }
    }
    // Reading to the end sets the stream's fail state; without the clear, the trace's next writes
    // and the next reads would fail.
    traceOut.clear();
  }

  // Counts only objects without a parent, hidden ones included, and sorts their z so that the
  // order in which pieces were created or moved does not matter.
  std::vector<float> zOfObjectsNamed(std::string_view name) {
    std::vector<float> z;
    world.forEachObject([&](vq::SceneObject& o) {
      if (o.name() == name && !o.parent()) z.push_back(o.position().z);
    });
    std::sort(z.begin(), z.end());
    return z;
  }

  // Keyed by address, so a test can find the same obstacle again after a reset; the keys hold only
  // as long as those objects exist.
  std::map<const vq::SceneObject*, vq::Vec3> obstaclePositions() {
    std::map<const vq::SceneObject*, vq::Vec3> at;
    for (const vq::ObjectRef& ref : builder->allObstacles()) at[ref.get()] = ref->position();
    return at;
  }
};

// Gives each TEST_F a fresh run whose members it can name directly. TrackRun stays usable by
// itself for a test that needs many runs.
struct TrackTest : ::testing::Test, TrackRun {};

// The lengths add up to the front: Map1 and Map2 start 80 apart, the six 40-unit pieces begin at
// 160, and 160 + 6 × 40 = 400.
TEST_F(TrackTest, InitialLayoutLaysFourHundredUnitsOfScenery) {
  build();
  settle();

  EXPECT_FLOAT_EQ(builder->Map1->position().z, 0.0f);
  EXPECT_FLOAT_EQ(builder->Map2->position().z, 80.0f);
  EXPECT_TRUE(builder->Map1->activeSelf());
  EXPECT_TRUE(builder->Map2->activeSelf());
  EXPECT_EQ(zOfObjectsNamed("makesupwaymap3"), (std::vector<float>{160, 200, 240, 280, 320, 360}));
  EXPECT_FLOAT_EQ(builder->front(), 400.0f);
  // The other single segments wait behind the start line for their slot.
  for (const vq::ObjectRef* parked : {&builder->Map6hamcho, &builder->Map5, &builder->Map4})
    EXPECT_LT((*parked)->position().z, 0.0f);

  std::vector<std::pair<int, float>> placed;
  for (const Placed& s : segments) placed.emplace_back(s.slot, s.z);
  // The trace tells one event per slot, not per piece: slots 2 to 4 take two 40-unit pieces each,
  // hence 160, 240 and 320.
  EXPECT_EQ(placed, (std::vector<std::pair<int, float>>{{0, 0}, {1, 80}, {2, 160}, {3, 240}, {4, 320}}));
}

TEST_F(TrackTest, InitialLayoutPlacesNothingWithoutItsTemplate) {
  build();
  // Cleared between build and settle, because the layout runs in the frames of settle; once those
  // have passed it would be too late.
  builder->makesupway = {};
  settle();

  EXPECT_LT(builder->Map1->position().z, 0.0f);
  EXPECT_TRUE(zOfObjectsNamed("makesupwaymap3").empty());
  EXPECT_FLOAT_EQ(builder->front(), 0.0f);
  // The patterns are built all the same.
  EXPECT_FALSE(builder->allObstacles().empty());
}

// The catalogue, written out again from the design: per pattern, nine steps 8 apart.
const std::map<int, std::vector<std::string>> kCatalogue = {
    {1, {"TL", "TL TM BR", "TL", "BL bR BM", "", "BL TM SR", "TM TR", "TM TR", ""}},
    {2, {"TL", "TL", "TL BM", "", "TR BM", "TR", "VM VM TR", "TR", "VM VM TR"}},
    {3, {"BL BR TM", "TM", "TM HR SL", "TM TL", "TL", "TL SM", "TR TM", "TR TM", ""}},
    {4, {"TL SM", "TR TM TL", "TL TM TR", "", "TM TR", "SM", "TL TM TR", "TL TM TR", ""}},
    {5, {"BL", "HR", "", "BL BM BR", "TM HL bR", "", "", "TM HL bR", ""}},
    {6, {"TM SL SR", "TM TL TR", "TM SL SR", "TM TL TR", "", "TM SL SR", "TM TL TR", "TM TL TR", ""}},
    {7, {"bM", "GM", "", "PL PR", "", "", "", "VL", "VM"}},
    {8, {"bM", "PL PR", "", "", "", "", "GRM", "", ""}},
    {9, {"bM PR", "TL TR", "HM", "", "TR", "", "GLM", "", ""}},
    {10, {"bM TM TR bL", "", "TL TR HM", "", "PL PR", "", "bM", "GM", ""}},
    {11, {"bM bR bL", "BM BL", "HR HL", "HR HL", "BM HL", "TM TL", "bR", "TR HM", ""}},
    {12, {"TR TL bM", "", "TM PL", "PR", "TR bM HL", "TR HL", "TR TL", "PM", ""}},
    {13, {"TL bM HR", "TR", "TM SL", "TL TR", "TM", "TM", "TM TL TR", "TL TR", ""}},
    {14, {"SL SR", "TL TR", "", "TL TR", "VM", "VM BL HR", "PL HM PR", "TR", ""}},
    {15, {"TR", "TM HL", "TR", "TL", "TM", "TL", "TR", "TM", ""}},
    {17, {"SR", "TR TL", "TR TL", "TR bM TL", "TR TL", "TR TL", "TL", "TM", "TM"}},
};

// One obstacle a pattern should hold. Steps count from 1 and are 8 units apart.
struct Expected {
  std::string templateName;  // standing trains: either of the two
  float x, y;
  int step;
};

// The design's placement rules, stated once more for the check.
std::vector<Expected> expectedObstacles(const std::vector<std::string>& steps) {
  const std::map<std::string, std::string> templates = {
      {"T", "makeemtyshipdie"},   {"S", "makeemtyship"},   {"V", "makeemtyshipdiemuving"},
      {"b", "makeembars_smore"},  {"B", "makeembars_big"}, {"H", "makeembars_biger"},
      {"P", "powerpoles"},        {"G", "makeembridge"},   {"GL", "makeembridgeleft"},
      {"GR", "makeembridgerigh"},
  };
  const std::map<std::string, float> heights = {{"T", 1.6f}, {"S", 0.6f}, {"b", 0.5f},  {"B", 1.4f}, {"H", 2.0f},
                                                {"P", 2.0f}, {"G", 2.4f}, {"GL", 2.4f}, {"GR", 2.4f}};
  const std::map<char, float> laneX = {{'L', -2.5f}, {'M', 0.0f}, {'R', 2.5f}};
  std::vector<Expected> out;
  float lastY = 0.0f;
  for (size_t i = 0; i < steps.size(); ++i) {
    std::istringstream codes(steps[i]);
    std::string code;
    while (codes >> code) {
      // The last letter is the lane and all before it the kind: "bR" is kind "b" in lane R, and
      // "GLM" is kind "GL" in lane M.
      const std::string kind = code.substr(0, code.size() - 1);
      const char lane = code.back();
      float x = laneX.at(lane);
      // Poles stand between lanes, at -1.25 for L and 1.25 for the others, so "PM" and "PR" mean
      // the same place.
      if (kind == "P") x = lane == 'L' ? -1.25f : 1.25f;
      // All three kinds of bridge span the track, so their lane letter has no effect.
      if (kind[0] == 'G') x = 0.0f;
      // A "V" has no height of its own and takes that of the obstacle before it in the pattern. In
      // pattern 2 it follows "TR" and stands at 1.6; in pattern 7 it follows "PR" and stands at
      // 2.0. The height carries over empty steps, so the order of codes matters.
      const float y = kind == "V" ? lastY : heights.at(kind);
      lastY = y;
      out.push_back({templates.at(kind), x, y, static_cast<int>(i) + 1});
    }
  }
  return out;
}

TEST_F(TrackTest, EveryPatternHoldsItsCatalogueObstacles) {
  build();
  settle();

  for (const auto& [n, steps] : kCatalogue) {
    SCOPED_TRACE("pattern " + std::to_string(n));
    const std::vector<Expected> expected = expectedObstacles(steps);
    const Makesupway::ObjectList& objects = builder->patternObjects(n);
    // Has to stop the test on a mismatch, since the loop below indexes objects by the expected
    // list.
    ASSERT_EQ(objects.size(), expected.size());
    // A pattern moves as a whole, so its steps stay 8 apart from its first obstacle's.
    const float baseZ = objects[0]->position().z - 8.0f * static_cast<float>(expected[0].step);
    for (size_t i = 0; i < expected.size(); ++i) {
      const vq::SceneObject& o = *objects[i].get();
      if (expected[i].templateName == "makeemtyshipdie") {
        // Either variant passes here; which one is due depends on the building order, which
        // StandingTrainsAlternateTemplatesInBlocksOfTen checks.
        EXPECT_TRUE(o.name() == "makeemtyshipdie1" || o.name() == "makeemtyshipdie2") << o.name() << " at " << i;
      } else {
        EXPECT_EQ(o.name(), expected[i].templateName) << i;
      }
      EXPECT_FLOAT_EQ(o.position().x, expected[i].x) << i;
      EXPECT_FLOAT_EQ(o.position().y, expected[i].y) << i;
      EXPECT_NEAR(o.position().z - baseZ, 8.0f * static_cast<float>(expected[i].step), 1e-3f) << i;
    }
  }
  // Number 16 exists but is empty, which is why the catalogue skips it.
  EXPECT_TRUE(builder->patternObjects(16).empty());

  // Every obstacle is registered, pattern by pattern in number order.
  std::vector<const vq::SceneObject*> registered, byNumber;
  for (const vq::ObjectRef& ref : builder->allObstacles()) registered.push_back(ref.get());
  for (int n = 1; n <= Makesupway::kPatternCount; ++n)
    for (const vq::ObjectRef& ref : builder->patternObjects(n)) byNumber.push_back(ref.get());
  // Comparing the addresses in order catches a missing or doubled obstacle as well as a wrong
  // order. Number order is not the building order, which starts with 4, 2, 3, 1.
  EXPECT_EQ(registered, byNumber);
}

TEST_F(TrackTest, StandingTrainsAlternateTemplatesInBlocksOfTen) {
  build();
  settle();

  // In building order: 4, 2, 3, 1, 5 ... 15, 17.
  std::vector<int> chain = {4, 2, 3, 1};
  for (int n = 5; n <= 15; ++n) chain.push_back(n);
  chain.push_back(17);
  int count = 0;
  for (int n : chain) {
    for (const vq::ObjectRef& ref : builder->patternObjects(n)) {
      // rfind with position 0 tests for a prefix. The moving train's name has the same prefix, so
      // it is left out by its full name.
      if (ref->name().rfind("makeemtyshipdie", 0) != 0 || ref->name() == "makeemtyshipdiemuving") continue;
      // Trains 1 to 10 use the first template, 11 to 20 the second, and 21 starts over with the
      // first. The count runs on across patterns.
      const bool firstOfBlock = count % 20 < 10;
      EXPECT_EQ(ref->name(), firstOfBlock ? "makeemtyshipdie1" : "makeemtyshipdie2")
          << "standing train " << count + 1 << ", pattern " << n;
      count++;
    }
  }
  // Keeps the test from passing on too few trains: more than 40 means that both templates came
  // round at least twice.
  EXPECT_GT(count, 40);
}

TEST_F(TrackTest, TwoStartPatternsAboutThirtyAndOneTwentyAheadTheRestHidden) {
  build();
  settle();

  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_NEAR(patterns[0].z, 30.0f, 0.1f);
  EXPECT_NEAR(patterns[1].z, 120.0f, 0.1f);
  // The second draw excludes the first, so the two patterns share no obstacles.
  EXPECT_NE(patterns[0].n, patterns[1].n);

  std::set<const vq::SceneObject*> shown;
  for (const Laid& p : patterns)
    for (const vq::ObjectRef& ref : builder->patternObjects(p.n)) shown.insert(ref.get());
  for (const vq::ObjectRef& ref : builder->allObstacles()) {
    // Shown exactly when the obstacle belongs to one of the two laid patterns; the check works in
    // both directions.
    EXPECT_EQ(ref->activeSelf(), shown.count(ref.get()) == 1);
    if (!shown.count(ref.get())) {
      EXPECT_LT(ref->position().z, 0.0f);
    }
  }
  EXPECT_FALSE(trackState().isnewgame);
  EXPECT_FALSE(builder->MapHowToPlay->activeSelf());
}

TEST(TrackStart, FirstStartPatternIsNeverPatternFourAndNeitherIs14To17) {
  // The draw starts as if index 0 (pattern 4) had just been drawn, and covers the table's
  // first 13 indices only.
  std::set<int> firsts, seconds;
  // The start patterns are drawn once per build, so every seed needs a whole new world.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    TrackRun run;
    run.build(false, seed);
    run.settle();
    ASSERT_EQ(run.patterns.size(), 2u);
    firsts.insert(run.patterns[0].n);
    seconds.insert(run.patterns[1].n);
  }
  EXPECT_EQ(firsts.count(4), 0u);
  // Guards against a draw that avoids pattern 4 only because it hardly varies.
  EXPECT_GE(firsts.size(), 8u);
  // Only the pattern just drawn is excluded, so 4 can come second.
  EXPECT_EQ(seconds.count(4), 1u);
  for (const std::set<int>* drawn : {&firsts, &seconds})
    for (int n : {14, 15, 16, 17}) EXPECT_EQ(drawn->count(n), 0u) << n;
}

TEST_F(TrackTest, TutorialLaysOneStartPatternAboutNinetyFiveAhead) {
  build(/*firstRun=*/true);
  settle();

  EXPECT_TRUE(trackState().isnewgame);
  EXPECT_TRUE(builder->MapHowToPlay->activeSelf());
  // The ordinary start lays two patterns; here a single one comes, farther off than the ordinary
  // first at 30.
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_NEAR(patterns[0].z, 95.0f, 0.1f);
}

TEST_F(TrackTest, EachThresholdRecyclesASlotAndLaysAPatternAbout96Ahead) {
  build();
  settle();
  // Drops the events of the start, so the lists hold only what the run itself causes.
  patterns.clear();
  segments.clear();

  runTo(700.0f);

  // Slots 0 to 7 in turn, each laid where the one before ended.
  std::vector<std::pair<int, float>> placed;
  for (const Placed& s : segments) placed.emplace_back(s.slot, s.z);
  // Slots 0 and 1 are 90 long and the others 80: 400 + 90 = 490, then 580, 660 and so on up to
  // slot 7 at 980, which ends at the front of 1060 checked below.
  EXPECT_EQ(placed, (std::vector<std::pair<int, float>>{
                        {0, 400}, {1, 490}, {2, 580}, {3, 660}, {4, 740}, {5, 820}, {6, 900}, {7, 980}}));
  // The same six pieces as at the start, moved on: slots 2, 3 and 4 at 580, 660 and 740 take two
  // each.
  EXPECT_EQ(zOfObjectsNamed("makesupwaymap3"), (std::vector<float>{580, 620, 660, 700, 740, 780}));
  EXPECT_FLOAT_EQ(builder->front(), 1060.0f);
  // The last threshold passed is 660, so the next waits at 660 + 80.
  EXPECT_FLOAT_EQ(trackState().checkshowx, 740.0f);

  // One pattern per threshold (100, 180, ... 660), 16 beyond the next threshold.
  ASSERT_EQ(patterns.size(), 8u);
  for (size_t i = 0; i < patterns.size(); ++i) {
    const float threshold = 100.0f + 80.0f * static_cast<float>(i);
    EXPECT_NEAR(patterns[i].z, threshold + 96.0f, 0.1f) << i;
    // A pattern drawn twice is the same set of objects moved again, so only its latest place can
    // be checked.
    const bool drawnAgain = std::any_of(patterns.begin() + static_cast<long>(i) + 1, patterns.end(),
                                        [&](const Laid& later) { return later.n == patterns[i].n; });
    if (drawnAgain) continue;
    // Its obstacles are shown there, within the pattern's nine steps.
    for (const vq::ObjectRef& ref : builder->patternObjects(patterns[i].n)) {
      EXPECT_TRUE(ref->activeSelf());
      EXPECT_GE(ref->position().z, patterns[i].z - 1e-3f);
      // Nine steps 8 apart span 8 × 8 = 64 from the first to the last.
      EXPECT_LE(ref->position().z, patterns[i].z + 64.0f + 1e-3f);
    }
  }
}

TEST_F(TrackTest, DrawNeverRepeatsThePatternJustLaid) {
  build();
  settle();
  patterns.clear();

  // Just slower than one threshold per half second, the most the builder lays.
  runTo(24000.0f, 150.0f);

  ASSERT_GT(patterns.size(), 150u);
  std::set<int> seen;
  int returnsAfterOne = 0;
  for (size_t i = 0; i < patterns.size(); ++i) {
    seen.insert(patterns[i].n);
    if (i > 0) {
      EXPECT_NE(patterns[i].n, patterns[i - 1].n) << "draw " << i;
    }
    // A pattern may return after a single other one. Counting this shows that the draw excludes
    // just the last pattern, not a longer history.
    if (i > 1 && patterns[i].n == patterns[i - 2].n) returnsAfterOne++;
  }
  // Unlike the start draw, the running draw reaches 14 and 15; the empty 16 and pattern 17 do not
  // come.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_GT(returnsAfterOne, 0);
}

// The first stretch of z in [from, to] that no shown scenery covers; empty when covered.
std::pair<float, float> firstHole(const TrackRun& run, float from, float to) {
  // Each shown piece becomes a span from its start to its end. The lengths are written here by
  // hand and have to match the scenery: 90 for Map1 and Map2, 80 for the other single segments, 40
  // for each repeated piece.
  std::vector<std::pair<float, float>> spans;
  const Makesupway& b = *run.builder;
  for (const auto& [ref, length] :
       {std::pair{&b.Map1, 90.0f}, {&b.Map2, 90.0f}, {&b.Map6hamcho, 80.0f}, {&b.Map5, 80.0f}, {&b.Map4, 80.0f}})
    if ((*ref)->activeSelf()) spans.emplace_back((*ref)->position().z, (*ref)->position().z + length);
  run.world.forEachObject([&](vq::SceneObject& o) {
    if (o.name() == "makesupwaymap3" && o.activeSelf()) spans.emplace_back(o.position().z, o.position().z + 40.0f);
  });
  // Sorted by start, the spans need one sweep that pushes the covered end forward. From 95, the
  // spans 80 to 170 and 180 to 220 give the hole 170 to 180.
  std::sort(spans.begin(), spans.end());
  float covered = from;
  for (const auto& [a, b2] : spans) {
    if (b2 <= covered) continue;
    // The small slack keeps rounding at the joints, which grows with z, from counting as a hole.
    if (a > covered + 1e-3f) return {covered, std::min(a, to)};
    covered = b2;
    if (covered >= to) return {};
  }
  // The spans ran out: whatever is left before the end is the hole.
  return covered < to ? std::pair{covered, to} : std::pair<float, float>{};
}

TEST_F(TrackTest, RecyclingNeverTakesSceneryFromAroundTheCharacter) {
  build();
  settle();
  segments.clear();

  // Long enough for the front to have gained on the character many times over.
  float lowestLead = 1e9f, highestLead = 0.0f;
  size_t thresholds = 0;
  // Stops 0.1 past each threshold, at 100.1, 180.1 and so on, so that each has just been crossed
  // when the scenery is looked at.
  for (float z = 100.1f; z < 40000.0f; z += 80.0f, ++thresholds) {
    runTo(z, 800.0f);
    // A few more frames let the recycling that the threshold sets off take effect.
    frames(3);
    // Looks from just behind the character to 250 ahead, so a piece taken away too early shows up
    // as a hole.
    const auto hole = firstHole(*this, z - 5.0f, z + 250.0f);
    ASSERT_EQ(hole, (std::pair<float, float>{})) << "character at " << z;
    lowestLead = std::min(lowestLead, builder->front() - z);
    highestLead = std::max(highestLead, builder->front() - z);
  }
  // Each slot is laid where the one before ended, and the cycle waits now and then for a
  // slot that is not yet behind the character.
  float expectedFront = 400.0f;
  for (const Placed& s : segments) {
    ASSERT_FLOAT_EQ(s.z, expectedFront) << "slot " << s.slot;
    // A full cycle of slots adds 2 × 90 + 6 × 80 = 660 units while its eight thresholds are 640
    // apart, so the front gains 20 per cycle. That is why the cycle has to wait at times.
    expectedFront += s.slot < 2 ? 90.0f : 80.0f;
  }
  // Fewer segments than thresholds proves that some thresholds did wait and recycled nothing.
  EXPECT_LT(segments.size(), thresholds);
  // Between them the two bounds show that the lead neither runs out nor grows without end over
  // 40000 units.
  EXPECT_GT(lowestLead, 350.0f);
  EXPECT_LT(highestLead, 680.0f);
}

TEST_F(TrackTest, NoPatternIsLaidOnTheApproachToTheTunnel) {
  build();
  settle();
  patterns.clear();
  segments.clear();

  runTo(1200.0f);

  // Map4 went to 980 when the character passed 660: the thresholds at 900 and 980 fall
  // within (860, 990), so they recycle scenery but lay nothing.
  ASSERT_FLOAT_EQ(builder->Map4->position().z, 980.0f);
  std::vector<float> laidFor;
  // Turns a pattern's z back into its threshold by taking off the 96 it lies ahead; rounding
  // removes the small error in the placing.
  for (const Laid& p : patterns) laidFor.push_back(std::round(p.z - 96.0f));
  EXPECT_EQ(laidFor, (std::vector<float>{100, 180, 260, 340, 420, 500, 580, 660, 740, 820, 1060, 1140}));
  // The 14 thresholds from 100 to 1140 all recycle scenery, though only 12 of them lay a pattern.
  EXPECT_EQ(segments.size(), 14u);
}

TEST_F(TrackTest, LongFlightLaysNoPatternUntilTheLast120OfItsTrail) {
  build();
  settle();
  patterns.clear();

  vq::SceneObject& trailEnd = world.create("coinendtem2");
  // With the trail's end at 500 the last 120 units begin at 380, so 420 is the first threshold
  // that may lay a pattern.
  trailEnd.setPosition({0.0f, 14.5f, 500.0f});
  builder->coinend = &trailEnd;
  runState().baylongcoin = true;

  runTo(410.0f);
  EXPECT_TRUE(patterns.empty()) << "thresholds 100 to 340 lie more than 120 before the trail's end";
  runTo(425.0f);
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_NEAR(patterns[0].z, 420.0f + 96.0f, 0.1f);

  // Without the flight the trail's end does not matter.
  runState().baylongcoin = false;
  // So far off, this end would hold back every threshold here if the flight still counted.
  trailEnd.setPosition({0.0f, 14.5f, 5000.0f});
  // Passes one more threshold, 500, which brings the count to two.
  runTo(505.0f);
  EXPECT_EQ(patterns.size(), 2u);
}

TEST_F(TrackTest, APatternBlocksTheNextForHalfASecond) {
  build();
  settle();
  patterns.clear();

  builder->randumtheemty();
  builder->randumtheemty();
  seconds(0.45f);
  // Only 0.45 s after the first call, so still blocked; the 0.1 s that follows brings the total
  // past the half second.
  builder->randumtheemty();
  seconds(0.1f);
  EXPECT_EQ(patterns.size(), 1u);
  builder->randumtheemty();
  // The trace is read back with a frame, so the new pattern is not in the list before this.
  frames(1);
  EXPECT_EQ(patterns.size(), 2u);
}

TEST_F(TrackTest, APatternAlreadyBeyondItsTargetIsPushedFurther) {
  build();
  settle();

  trackState().checkshowx = 20.0f;
  builder->startRoutine(builder->Randummap(1));
  frames(2);
  // The distance to the target point is taken as it is, so a pattern that lies beyond it
  // goes on forward by as much.
  trackState().checkshowx = 5.0f;
  const vq::Vec3 first = builder->patternObjects(1)[0]->position();
  ASSERT_GT(first.z, 21.0f);
  // The target lies 16 beyond checkshowx on the centre line, 5 + 16 = 21. The distance is taken in
  // all three axes, so it is a little more than the gap in z: for an obstacle at x -2.5 and y 1.6,
  // a gap of 15 counts as about 15.3.
  const float distance = glm::distance(first, vq::Vec3(0.0f, 0.0f, 21.0f));
  builder->startRoutine(builder->Randummap(1));
  frames(2);
  EXPECT_NEAR(builder->patternObjects(1)[0]->position().z, first.z + distance, 1e-3f);
}

TEST_F(TrackTest, APatternLaidAgainAmongItsDrivingTrainsBringsThemBackOnTheirAnchors) {
  build();
  settle();
  runState().isplay = true;
  runState().speedmuving = 16.0f;
  // Lays pattern 2 as if the given threshold had just been passed. It runs one frame per obstacle
  // and one more, so the pattern is in place before checkshowx moves away.
  const auto layPattern2 = [&](float threshold) {
    trackState().checkshowx = threshold;
    builder->startRoutine(builder->Randummap(2));
    frames(static_cast<int>(builder->patternObjects(2).size()) + 1);
    // Far ahead, so that the character's run lays nothing else.
    trackState().checkshowx = 10000.0f;
  };
  std::vector<vq::SceneObject*> trains;
  for (const vq::ObjectRef& ref : builder->patternObjects(2))
    if (ref->get<Shipmuving>()) trains.push_back(ref.get());
  // Pattern 2 holds "VM VM" at steps 7 and 9, which makes four.
  ASSERT_EQ(trains.size(), 4u);
  // The train object is the anchor and its child "tauchetdi" the body that drives. The result is
  // how far the body has come towards the character; 0 means that it stands on its anchor.
  const auto bodyBehindAnchor = [](const vq::SceneObject* train) {
    return train->position().z - train->findChild("tauchetdi")->position().z;
  };

  layPattern2(100.0f);
  // Among the last trains, as when the pattern comes back after one other.
  runTo(trains.back()->position().z);
  // Makes sure that the trains have really driven off, or the second laying would have nothing to
  // bring back.
  for (const vq::SceneObject* train : trains) ASSERT_GT(bodyBehindAnchor(train), 20.0f);

  layPattern2(player->position().z + 80.0f);
  for (const vq::SceneObject* train : trains) {
    // The trains have to be beyond their starting distance, or they could set off at once and hide
    // whether the bodies were brought back.
    ASSERT_GT(train->position().z - player->position().z, Shipmuving::kStartsWithin);
    EXPECT_EQ(bodyBehindAnchor(train), 0.0f) << "anchor at " << train->position().z;
  }
  seconds(1.0f);
  for (const vq::SceneObject* train : trains) EXPECT_EQ(bodyBehindAnchor(train), 0.0f) << "standing until within 50";
}

// One object for each of the builder's lists of coins, items and things to hide. The pointers to
// coin and item dangle once a reset has destroyed those two.
struct CoinFixture {
  vq::SceneObject* coin;
  vq::SceneObject* item;
  vq::SceneObject* marked;
};

CoinFixture addCoins(vq::World& world, Makesupway& builder) {
  CoinFixture f{&world.create("coin"), &world.create("van"), &world.create("decoration")};
  builder.ManagerAllcoin.push_back(f.coin);
  builder.ManagerAllitem.push_back(f.item);
  builder.hidecoin.push_back(f.marked);
  return f;
}

TEST_F(TrackTest, DeathResetPutsEveryObstacle300BackHiddenAndLaysFreshCoins) {
  build(/*firstRun=*/true);
  settle();
  runTo(150.0f);
  seconds(1.0f);
  patterns.clear();
  const auto before = obstaclePositions();
  const CoinFixture coins = addCoins(world, *builder);
  // These references turn false when their object is destroyed, so they can be tested after the
  // reset, when the raw pointers no longer can.
  const vq::ObjectRef coin(coins.coin), item(coins.item);
  runState().isplay = true;

  builder->startRoutine(builder->MuvingbackAllemtyWendie());
  // No frame has run yet: the routine's first part runs inside startRoutine.
  EXPECT_FALSE(runState().isplay);
  frames(1);

  // Every obstacle moves by the same 300, whichever pattern it belongs to and whether or not it
  // was shown.
  for (const auto& [o, at] : before) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_NEAR(o->position().z, at.z - 300.0f, 1e-3f);
  }
  EXPECT_FALSE(builder->MapHowToPlay->activeSelf());
  EXPECT_FALSE(coins.marked->activeSelf());
  // The coins and items are checked a frame later than the obstacles, once their destruction has
  // taken effect.
  frames(1);
  EXPECT_FALSE(coin);
  EXPECT_FALSE(item);
  EXPECT_TRUE(builder->ManagerAllitem.empty());
  // What is left is the fresh coin group, 16 ahead of the character.
  ASSERT_FALSE(builder->ManagerAllcoin.empty());
  for (const vq::ObjectRef& fresh : builder->ManagerAllcoin) {
    ASSERT_TRUE(fresh);
    EXPECT_GE(fresh->position().z, player->position().z + 16.0f - 1e-3f);
  }

  // One fresh pattern ahead.
  seconds(1.0f);
  // The list was cleared before the reset, so this one pattern is the reset's own.
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_NEAR(patterns[0].z, trackState().checkshowx + 16.0f, 0.1f);
}

TEST_F(TrackTest, BoardCrashResetRunsOnceWithinItsGuard) {
  build();
  settle();
  runTo(150.0f);
  seconds(1.0f);
  const auto before = obstaclePositions();
  patterns.clear();
  runState().isplay = true;

  builder->startRoutine(builder->MuvingbackAllemtyWenhaveitemVan(true));
  EXPECT_TRUE(runState().isplay) << "a board crash does not stop the run";
  seconds(0.1f);
  // Comes inside the first reset's guard and has to do nothing; if it ran, the obstacles would end
  // up 600 back instead of 300.
  builder->startRoutine(builder->MuvingbackAllemtyWenhaveitemVan(true));
  seconds(0.15f);
  ASSERT_LE(patterns.size(), 1u);
  // All but the fresh pattern, which the reset lays ahead once the track is clear.
  std::set<const vq::SceneObject*> fresh;
  if (!patterns.empty())
    for (const vq::ObjectRef& ref : builder->patternObjects(patterns[0].n)) fresh.insert(ref.get());
  for (const auto& [o, at] : before) {
    if (fresh.count(o)) continue;
    EXPECT_FALSE(o->activeSelf());
    EXPECT_NEAR(o->position().z, at.z - 300.0f, 1e-3f) << "moved once";
  }

  // The guard opens 0.2 s after the reset is done.
  seconds(1.0f);
  // A new snapshot, because the first reset moved everything and laid a pattern of its own. From
  // here a working reset moves all of it by 300 once more.
  const auto afterFirst = obstaclePositions();
  builder->startRoutine(builder->MuvingbackAllemtyWenhaveitemVan(true));
  seconds(0.1f);
  for (const auto& [o, at] : afterFirst) EXPECT_NEAR(o->position().z, at.z - 300.0f, 1e-3f);
}

TEST_F(TrackTest, PanelReviveResetStopsTheRunUntilTheTrackIsClear) {
  build();
  settle();
  runState().isplay = true;

  // The argument tells the two uses apart: true, a board crash, leaves isplay alone, while false
  // stops the run at once.
  builder->startRoutine(builder->MuvingbackAllemtyWenhaveitemVan(false));
  EXPECT_FALSE(runState().isplay);
  // The two checks bracket the restart: still stopped after 0.2 s, running again by 0.3 s.
  seconds(0.2f);
  EXPECT_FALSE(runState().isplay);
  seconds(0.1f);
  EXPECT_TRUE(runState().isplay);
}

struct Map4Case {
  const char* reset;
  float into;     // the character's distance into Map4
  float movedTo;  // where it goes on, from Map4's start; 0: stays
};

TEST_F(TrackTest, ResetOnTheTunnelMovesTheCharacterPastIt) {
  build();
  settle();
  // Passing 660 is what moves Map4 to 980, so the run has to go beyond that threshold.
  runTo(700.0f, 200.0f);
  const float tunnel = builder->Map4->position().z;
  ASSERT_FLOAT_EQ(tunnel, 980.0f);

  // A death moves the character to 85 and a board crash to 90, both past the segment's 80 units.
  // At 89 a death even moves it back to 85. At 95 and at -5 the character is outside the range and
  // stays.
  const Map4Case cases[] = {
      {"death", 30.0f, 85.0f}, {"board", 30.0f, 90.0f}, {"death", 89.0f, 85.0f},
      {"board", 95.0f, 0.0f},  {"death", -5.0f, 0.0f},
  };
  for (const Map4Case& c : cases) {
    SCOPED_TRACE(std::string(c.reset) + " at +" + std::to_string(c.into));
    // Starts in the right lane, so that the move to the centre lane shows in x as well.
    player->setPosition({2.5f, 1.0f, tunnel + c.into});
    const bool death = std::string(c.reset) == "death";
    builder->startRoutine(death ? builder->MuvingbackAllemtyWendie() : builder->MuvingbackAllemtyWenhaveitemVan(true));
    seconds(0.5f);
    const vq::Vec3 at = player->position();
    if (c.movedTo > 0.0f) {
      EXPECT_FLOAT_EQ(at.x, 0.0f);
      EXPECT_FLOAT_EQ(at.z, tunnel + c.movedTo);
    } else {
      EXPECT_FLOAT_EQ(at.z, tunnel + c.into);
    }
    // Height is kept whether or not the character is moved.
    EXPECT_FLOAT_EQ(at.y, 1.0f);
  }
}

}  // namespace
