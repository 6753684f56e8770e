// The character against the track: a deadly face ends the run and commits it, a side bump
// throws the character back onto the lane it left, the hoverboard takes one crash, ramps
// carry it without gravity, and the tunnel's zones move the follow camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "chase/Perencamera.h"
#include "core/Physics.h"
#include "core/Trace.h"
#include "core/World.h"
#include "platform/SqlitePreferenceStore.h"
#include "progress/managerdata.h"
#include "run/Playermuving.h"
#include "run/RunState.h"
#include "scene/character.h"
#include "scene/mainlv.h"
#include "support/RunScene.h"
#include "support/RunStart.h"
#include "support/RunVelquor.h"
#include "track/Makesupway.h"
#include "track/TrackState.h"
#include "ui/Soundmanager.h"
#include "ui/UImanager.h"

namespace {

using testsupport::RunScene;

// A static part of the track from corner to corner, tagged.
vq::SceneObject& addPart(vq::World& world, const char* tag, vq::Vec3 from, vq::Vec3 to, bool trigger = false) {
  vq::SceneObject& part = world.create(tag);
  part.setTag(tag);
  part.setPosition((from + to) * 0.5f);
  auto& box = part.add<vq::BoxCollider>();
  box.setSize(to - from);
  box.setTrigger(trigger);
  return part;
}

// The events the trace has collected since the last call, as "ev" or "ev:tag".
class TraceEvents {
 public:
  explicit TraceEvents(vq::World& world) : world_(world) { world.services().trace = &trace_; }
  ~TraceEvents() { world_.services().trace = nullptr; }
  std::vector<std::string> take() {
    trace_.endFrame(world_);
    std::vector<std::string> events;
    for (std::string line; std::getline(out_, line);) {
      const auto parsed = nlohmann::json::parse(line);
      for (const auto& e : parsed["ev"]) {
        if (e["ev"] == "sound") continue;
        events.push_back(e["ev"].get<std::string>() + (e.contains("tag") ? ":" + e["tag"].get<std::string>() : ""));
      }
    }
    out_.clear();
    return events;
  }

 private:
  vq::World& world_;
  std::stringstream out_;
  vq::Trace trace_{out_};
};

long count(const std::vector<std::string>& events, const std::string& event) {
  return std::count(events.begin(), events.end(), event);
}

TEST(DeathOnADeadlyFace, EndsTheRunAtOnceAndCommitsItToTheStore) {
  RunScene s;
  TraceEvents trace(s.world);
  s.world.create("UImanager").add<UImanager>();
  vq::SceneObject& keys = s.world.create("savemekeybtn");
  vq::SceneObject& video = s.world.create("savemevid");
  keys.setActive(false);
  video.setActive(false);
  s.player().savemekeybtn = &keys;
  s.player().savemevid = &video;
  s.world.context<TrackState>().isnewgame = true;
  // The menus reset the run's counters as the scene starts.
  s.frames(1);
  s.run().coin = 7;
  ASSERT_FALSE(s.store.hasKey("hd"));
  addPart(s.world, "die", {-1.1f, 0, 12}, {1.1f, 2.9f, 12.2f});

  s.seconds(1.5f);
  EXPECT_FALSE(s.run().isplay);
  EXPECT_TRUE(s.anim("die"));
  EXPECT_FALSE(s.anim("jump"));
  const float stoppedAt = s.position().z;
  EXPECT_LT(stoppedAt, 12.0f);
  s.seconds(0.5f);
  EXPECT_LE(s.position().z, stoppedAt) << "no forward motion after death";
  // Only the key button: there is no rewarded video.
  EXPECT_TRUE(keys.activeSelf());
  EXPECT_FALSE(video.activeSelf());
  const auto events = trace.take();
  EXPECT_EQ(count(events, "contact:die"), 1);
  EXPECT_EQ(count(events, "death"), 1);

  // The run is in the store: the first run is over, its score is the best, its coins are kept.
  EXPECT_EQ(s.store.getInt("hd", 0), 1);
  EXPECT_FALSE(s.world.context<TrackState>().isnewgame);
  EXPECT_GT(s.run().coinmuving, 0);
  EXPECT_EQ(s.world.instance<managerdata>()->getmuving(), s.run().coinmuving);
  EXPECT_TRUE(s.world.instance<UImanager>()->showthenewsocore);
  EXPECT_EQ(s.world.instance<managerdata>()->Getcoin(), 7);
  // A catch by the chaser commits the same death again: its coins are not credited twice.
  s.world.instance<UImanager>()->Lost();
  EXPECT_EQ(s.world.instance<managerdata>()->Getcoin(), 7);
  // The coins of a revived run are credited as they come.
  s.run().coin = 10;
  s.world.instance<UImanager>()->Lost();
  EXPECT_EQ(s.world.instance<managerdata>()->Getcoin(), 10);
}

struct Bump {
  const char* tag;
  float side;  // the lane of the obstacle, and of the lane change that meets it
};

void PrintTo(const Bump& bump, std::ostream* out) {
  *out << bump.tag << (bump.side > 0 ? " on the right" : " on the left");
}

class ContactSideBump : public ::testing::TestWithParam<Bump> {};

TEST_P(ContactSideBump, ThrowsTheCharacterBackOntoTheLaneItLeft) {
  const Bump bump = GetParam();
  RunScene s;
  TraceEvents trace(s.world);
  s.frames(10);
  const float z = s.position().z;
  // A long obstacle filling the lane beside.
  const float x = bump.side * 2.5f;
  addPart(s.world, bump.tag, {x - 1.1f, 0.35f, z - 5}, {x + 1.1f, 2.9f, z + 40});
  s.frames(2);
  s.player().startRoutine(bump.side > 0 ? s.player().Muvingleft() : s.player().Muvingright());
  int touchedAt = -1, backAt = -1;
  float farthest = 0, overshoot = 0;
  for (int i = 0; i < 90; ++i) {
    s.frames(1);
    const float across = s.position().x * bump.side;
    if (touchedAt < 0 && s.anim("touchship")) touchedAt = i;
    if (touchedAt >= 0 && backAt < 0 && across == 0.0f) backAt = i;
    farthest = std::max(farthest, across);
    overshoot = std::min(overshoot, across);
  }
  ASSERT_GE(touchedAt, 0);
  EXPECT_GT(farthest, 0.3f) << "it set off";
  EXPECT_LT(farthest, 1.2f) << "and met the side on the way";
  // Thrown straight back at 15 a second, and stopped on the centre it left.
  EXPECT_GE(backAt, touchedAt);
  EXPECT_LE(backAt, touchedAt + 6);
  EXPECT_EQ(overshoot, 0.0f);
  EXPECT_EQ(s.position().x, 0.0f);
  EXPECT_EQ(s.player().rb->velocity().x, 0.0f);
  EXPECT_TRUE(s.run().isplay) << "a bump is no death";
  EXPECT_EQ(count(trace.take(), std::string("contact:") + bump.tag), 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, ContactSideBump,
                         ::testing::Values(Bump{"ship", 1}, Bump{"shipnotdie", -1}, Bump{"thanhchan", 1},
                                           Bump{"cau", -1}),
                         [](const auto& param) { return std::string(param.param.tag); });

TEST(ContactSideBumpAtStart, OnlyStopsTheCharacterWhenNoLaneChangeCameBefore) {
  RunScene s;
  s.frames(10);
  ASSERT_EQ(s.player().lastvectoryx, 0.0f);
  const float z = s.position().z;
  addPart(s.world, "ship", {-1.1f, 0.35f, z + 4}, {1.1f, 2.9f, z + 12});
  s.seconds(1);
  EXPECT_TRUE(s.player().touchtheship);
  EXPECT_EQ(s.position().x, 0.0f);
  EXPECT_EQ(s.player().rb->velocity().x, 0.0f);
}

TEST(ContactHighUp, SevenUnitsUpNothingButTheGroundCounts) {
  for (const char* tag : {"die", "ship"}) {
    SCOPED_TRACE(tag);
    RunScene s;
    TraceEvents trace(s.world);
    s.frames(10);
    const float z = s.position().z;
    s.player().rb->useGravity = false;
    s.placeAt({0, 8, z});
    addPart(s.world, tag, {-1.1f, 7, z + 4}, {1.1f, 10, z + 4.2f});
    s.seconds(1);
    EXPECT_EQ(count(trace.take(), std::string("contact:") + tag), 1);
    EXPECT_TRUE(s.run().isplay);
    EXPECT_FALSE(s.anim("die"));
    EXPECT_FALSE(s.player().touchtheship);
  }
}

TEST(ContactRamp, CarriesTheCharacterWithoutGravityWhileItTouches) {
  RunScene s;
  s.frames(10);
  const float z = s.position().z;
  addPart(s.world, "upcamera", {-1, -0.3f, z + 3}, {1, 0, z + 10});
  bool floated = false;
  while (s.position().z < z + 9) {
    s.frames(1);
    floated |= !s.player().rb->useGravity;
  }
  EXPECT_TRUE(floated);
  s.seconds(0.5f);
  EXPECT_TRUE(s.player().rb->useGravity) << "on again once it has left";
}

TEST(ContactRoof, LandingEndsTheFlightThatBroughtItThere) {
  struct Case {
    const char* tag;
    bool RunState::*flag;
  };
  for (const Case c : {Case{"mai", &RunState::baycoin}, Case{"headship", &RunState::baylongcoin}}) {
    SCOPED_TRACE(c.tag);
    RunScene s;
    s.frames(10);
    const float z = s.position().z;
    addPart(s.world, c.tag, {-1.1f, 0.7f, z}, {1.1f, 1.0f, z + 30});
    s.placeAt({0, 3, z + 1});
    s.run().*c.flag = true;
    s.seconds(1);
    EXPECT_FALSE(s.run().*c.flag);
  }
}

TEST(ContactZones, TheTunnelLowersTheCameraRigAndPassedCoinsGo) {
  struct Case {
    const char* tag;
    float inside, after;  // the camera rig's height
  };
  for (const Case c : {Case{"backmap", 1, 3}, Case{"dowleft", 0, 3}, Case{"down", 3, 3}, Case{"coin", 3, 3}}) {
    SCOPED_TRACE(c.tag);
    RunScene s;
    Perencamera& rig = s.world.create("Perencamera").add<Perencamera>();
    s.frames(10);
    const float z = s.position().z;
    vq::SceneObject& zone = addPart(s.world, c.tag, {-0.7f, 0, z + 5}, {0.7f, 2, z + 15}, true);
    const vq::ObjectRef zoneRef(&zone);
    bool fell = false;
    while (s.position().z < z + 10) {
      s.frames(1);
      fell |= s.anim("jump");
    }
    EXPECT_EQ(rig.height, c.inside);
    EXPECT_EQ(fell, std::string(c.tag) == "down");
    s.seconds(0.6f);
    EXPECT_EQ(rig.height, c.after);
    EXPECT_EQ(static_cast<bool>(zoneRef), std::string(c.tag) != "coin");
  }
}

// The whole game scene in a world with physics, the obstacle patterns built behind the
// start line, and no run yet.
struct GameScene {
  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
  vq::World& world = w.world;

  GameScene() {
    store.setInt("hd", 1);
    world.services().prefs = &store;
    addScenes(world);
    world.loadSceneNow("mainlv");
    w.frames(300);
  }
  Playermuving& player() { return *world.instance<Playermuving>(); }
  RunState& run() { return world.context<RunState>(); }
  vq::Vec3 position() { return player().object().position(); }
  int crashSounds() { return world.instance<Soundmanager>()->PlayAgian->plays(); }
  // The deadly front of the nearest standing train laid beyond z with nothing in its lane
  // just before it.
  vq::SceneObject& trainFront(float beyond) {
    const auto& obstacles = world.instance<Makesupway>()->allObstacles();
    vq::SceneObject* nearest = nullptr;
    for (const vq::ObjectRef& ref : obstacles) {
      vq::SceneObject* train = ref.get();
      if (!train->activeSelf() || train->name().rfind("makeemtyshipdie", 0) != 0 || train->name().size() != 16)
        continue;
      vq::SceneObject* front = train->findChild("front");
      const vq::Vec3 at = front->position();
      if (at.z <= beyond || (nearest && at.z >= nearest->position().z)) continue;
      const bool clearBefore = std::none_of(obstacles.begin(), obstacles.end(), [&](const vq::ObjectRef& other) {
        const vq::Vec3 o = other->position();
        return other->activeSelf() && other.get() != train && std::abs(o.x - at.x) < 0.1f && o.z > at.z - 9 &&
               o.z < at.z;
      });
      if (clearBefore) nearest = front;
    }
    return *nearest;
  }
  // Starts the run with the character a little before that front, in its lane.
  void runAt(vq::SceneObject& front) {
    const vq::Vec3 at = front.position();
    player().object().setPosition({at.x, kCharacterStandingY, at.z - 3});
    if (!run().isplay) testsupport::startRunNow(world);
  }
};

TEST(ContactBoard, TakesOneCrashAndTheRunGoesOn) {
  GameScene g;
  vq::SceneObject& front = g.trainFront(0);
  vq::SceneObject& train = *front.parent();
  const float trainZ = train.position().z;
  g.run().van = true;
  g.runAt(front);

  float before = g.position().z;
  for (int i = 0; i < 60 && g.crashSounds() == 0; ++i) {
    before = g.position().z;
    g.w.frames(1);
  }
  ASSERT_EQ(g.crashSounds(), 1);
  EXPECT_FLOAT_EQ(g.position().y, 3.5f);
  EXPECT_NEAR(g.position().z, before - 1, 0.1f);
  EXPECT_FALSE(g.run().isplay);
  // The obstacles around go 300 back and the run goes on (seen before a fresh pattern
  // may take the train ahead again).
  int frames = 0;
  for (; frames < 16 && !g.run().isplay; ++frames) g.w.frames(1);
  EXPECT_TRUE(g.run().isplay);
  EXPECT_FLOAT_EQ(train.position().z, trainZ - 300);
  g.w.frames(30 - frames);
  EXPECT_FALSE(g.run().van) << "the board is gone 0.31 s after the crash";

  // Another board and another crash 0.5 s after the first: not taken.
  g.run().van = true;
  // The same train laid again ahead: what the reset lays there is drawn at random.
  train.setActive(true);
  train.setPosition({train.position().x, train.position().y, g.position().z + 20});
  g.runAt(front);
  g.w.frames(18);
  EXPECT_EQ(g.crashSounds(), 1);
  EXPECT_LT(g.position().y, 1.5f);
}

TEST(DeathRun, ARunThatNeverSwipesEndsOnADeadlyFaceAndIsCommitted) {
  testsupport::TempDir dir;
  const auto data = dir / "data";
  const auto run = testsupport::runVelquor("--headless --skip-menu --seed 4 --seconds 12.5 --data-dir " +
                                           data.string() + " --trace " + (dir / "trace.jsonl").string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::istringstream in(testsupport::readFile(dir / "trace.jsonl"));
  int deaths = 0, scoreAtDeath = -1;
  bool diedOnADeadlyFace = false, endedStill = true;
  for (std::string line; std::getline(in, line);) {
    const auto l = nlohmann::json::parse(line);
    if (deaths > 0) endedStill &= !l["isplay"].get<bool>();
    bool deadlyContact = false;
    for (const auto& e : l["ev"]) {
      deadlyContact |= e["ev"] == "contact" && e["tag"] == "die";
      if (e["ev"] == "death") {
        deaths++;
        diedOnADeadlyFace = deadlyContact;
        scoreAtDeath = l["score"];
      }
    }
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(diedOnADeadlyFace);
  EXPECT_TRUE(endedStill);
  EXPECT_GT(scoreAtDeath, 0);

  vq::SqlitePreferenceStore store(data / "prefs.sqlite");
  EXPECT_EQ(store.getInt("hd", 0), 1);
  EXPECT_EQ(store.getInt("coinmuving", -1), scoreAtDeath);
  EXPECT_EQ(store.getInt("coin", -1), 0);
}

}  // namespace
