// The character between runs: the menu pose and its frame update, pause and resume, the
// death that holds the character still, the revive in place and the reset for the next
// run; and the script's call of an operation by name, with which a headless run dies,
// revives and runs on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "chase/ChaseState.h"
#include "core/Animator.h"
#include "core/Log.h"
#include "core/Physics.h"
#include "core/Trace.h"
#include "core/World.h"
#include "harness/Script.h"
#include "platform/MemoryPreferenceStore.h"
#include "run/Playermuving.h"
#include "run/RunState.h"
#include "scene/character.h"
#include "scene/mainlv.h"
#include "support/PhysicsWorld.h"
#include "support/RunScene.h"
#include "support/RunVelquor.h"
#include "track/Makesupway.h"
#include "track/TrackState.h"

namespace {

using testsupport::RunScene;

// The tests compare the model's world position with this point, not the character's own position,
// which the menu leaves elsewhere.
constexpr vq::Vec3 kMenuPose{-1.25f, 0, -7};

// The model's world position, to a thousandth.
void expectNear(vq::Vec3 actual, vq::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A run as the start sequence leaves it: speed 16 at time scale 1.
void startRunning(vq::World& world) {
  world.time().setTimeScale(1);
  RunState& run = world.context<RunState>();
  run.speedmuving = 16;
  run.isplay = true;
}

// The model is first moved to (2, 1, 3), a place the menu would not choose, so only the timed
// update can bring it back. The two checks stand at 19.8 s and 20.2 s, on either side of the
// twentieth second. The character's z decides the outcome: at 0 the pose is put right, at 12 it is
// not, with 10 as this test's dividing line.
TEST(LifecycleMenu, ThePoseIsPutRightEveryTwentySecondsNearTheStartLine) {
  for (const float z : {0.0f, 12.0f}) {
    SCOPED_TRACE(z);
    RunScene s(false);
    s.placeAt({0, kCharacterStandingY, z});
    vq::SceneObject& model = *s.player().playermodol.get();
    s.player().rotationanimation = {0, 150, 0};
    model.setPosition({2, 1, 3});
    s.seconds(19.8f);
    EXPECT_EQ(model.position(), vq::Vec3(2, 1, 3));
    s.seconds(0.4f);
    if (z < 10) {
      expectNear(model.position(), kMenuPose);
      EXPECT_NEAR(model.eulerAngles().y, 150, 1e-3f);
    } else {
      EXPECT_EQ(model.position(), vq::Vec3(2, 1, 3)) << "far from the start line it is left as it is";
    }
  }
}

// Each case gets its own scene and a single frame, so the correction has to happen at once. The
// results show x held to -3 and 5 and the height to 4 at most. A fallen character goes to 0.8, but
// the limit for having fallen lies lower, as 0.79 is left alone and 0.5 is not.
TEST(LifecycleMenu, TheCharacterIsKeptWithinTheMenuBounds) {
  struct Case {
    vq::Vec3 at, keptAt;
  };
  const Case cases[] = {{{0, 0.5f, 0}, {0, 0.8f, 0}},    // fallen: put back at 0.8
                        {{0, 0.79f, 0}, {0, 0.79f, 0}},  // not quite fallen
                        {{-4, 6, 0}, {-3, 4, 0}},
                        {{6, -1.5f, 0}, {5, 0.8f, 0}}};
  for (const Case& c : cases) {
    RunScene s(false);
    // Nothing else moves it: no gravity and no pushing.
    s.player().rb->mass = 0;
    s.player().rb->useGravity = false;
    s.placeAt(c.at);
    s.frames(1);
    EXPECT_EQ(s.position(), c.keptAt) << "from " << c.at.x << ", " << c.at.y;
  }
}

TEST(LifecycleMenu, TheWayBackToTheMenuSetsTheCharacterUpAgain) {
  RunScene s;
  s.seconds(1);
  // Dying first makes the later checks meaningful, since the way back has to undo what the death
  // did to the body.
  s.player().enterthedie();
  s.player().OpenMenu3D();
  EXPECT_FALSE(s.player().animationPlayer->enabled()) << "frozen in the menu pose";
  expectNear(s.player().playermodol->position(), kMenuPose);

  s.player().loadinganimation();
  EXPECT_TRUE(s.player().animationPlayer->enabled());
  EXPECT_FALSE(s.run().isplay);
  // This z is the baseline from which a run's score is counted, so it has to follow the character
  // whenever a run is prepared.
  EXPECT_EQ(s.player().savethetranformcheckformuvingvoin, s.position().z);
  // The model is moved off the pose that OpenMenu3D gave it, so the next check proves that
  // loadinganimation puts it there by itself within 0.2 s.
  s.player().playermodol->setPosition({0, 0, 0});
  s.seconds(0.2f);
  expectNear(s.player().playermodol->position(), kMenuPose);
  // No longer held where it died: it stands on the ground under gravity.
  EXPECT_TRUE(s.player().rb->useGravity);
  EXPECT_EQ(s.player().rb->mass, 1.0f);
}

TEST(LifecycleStart, TheStartLinePutsTheCharacterOnTheMiddleLaneFacingTheTrack) {
  RunScene s(false);
  vq::SceneObject& cans = *s.player().biinhxit.get();
  EXPECT_TRUE(cans.activeSelf()) << "the spray cans stand beside the menu pose";
  expectNear(s.player().playermodol->position(), kMenuPose);
  // The character starts off the lane and in the air. Only x and the height are to change, to 0
  // and 0.8, while z stays 4, because the start line is wherever the character has got to along
  // the track.
  s.placeAt({-2.5f, 3, 4});
  // A menu yaw of 150 is set so that the yaw of 0 expected below can only come from the call.
  s.player().rotationanimation = {0, 150, 0};
  s.player().intheplaysceenmain();
  EXPECT_EQ(s.position(), vq::Vec3(0, 0.8f, 4));
  EXPECT_EQ(s.player().checkdie->position(), vq::Vec3(0, 0.8f, 4));
  // The model hangs 1 below the character's own position: 0.8 - 1 = -0.2.
  expectNear(s.player().playermodol->position(), {0, -0.2f, 4});
  EXPECT_NEAR(s.player().playermodol->eulerAngles().y, 0, 1e-3f);
  EXPECT_TRUE(s.anim("play"));
  EXPECT_FALSE(s.anim("again"));
  for (const vq::ObjectRef* can : {&s.player().biinhxit, &s.player().biinhxit1, &s.player().biinhxit2})
    EXPECT_FALSE((*can)->activeSelf());
}

// What ExitPause restores depends on the flight under way. Only the long flight goes on without
// gravity and at speed 28; a jetpack resumes with the same values as no flight at all, gravity on
// and speed 15.
TEST(LifecyclePause, ResumingGoesOnAsTheFlightWasGoing) {
  struct Case {
    const char* flight;
    bool gravityAfter;
    float speedAfter;
  };
  for (const Case c : {Case{"none", true, 15}, Case{"long", false, 28}, Case{"jetpack", true, 15}}) {
    SCOPED_TRACE(c.flight);
    RunScene s;
    s.seconds(0.5f);
    Playermuving& p = s.player();
    // The names are compared as std::string because two const char pointers would compare by
    // address.
    if (std::string(c.flight) == "long") p.startRoutine(p.delaydestroiitemlong());
    if (std::string(c.flight) == "jetpack") {
      s.run().baycoin = true;
      p.startRoutine(p.delaydestroiitem());
    }
    // The flight routine gets 0.3 s to take hold, so the pause falls in the middle of it.
    s.seconds(0.3f);
    p.PauseGame();
    EXPECT_EQ(s.run().speedmuving, 0.0f);
    EXPECT_EQ(p.rb->velocity(), vq::Vec3(0));
    EXPECT_FALSE(p.rb->useGravity);
    EXPECT_FALSE(p.animationPlayer->enabled());
    p.ExitPause();
    EXPECT_EQ(p.rb->useGravity, c.gravityAfter);
    EXPECT_EQ(s.run().speedmuving, c.speedAfter);
    // No frame has run since ExitPause, so this shows that resuming itself gives the body no push.
    EXPECT_EQ(p.rb->velocity(), vq::Vec3(0));
    EXPECT_TRUE(p.animationPlayer->enabled());
  }
}

// A static part of the track from corner to corner, tagged.
vq::SceneObject& addPart(vq::World& world, const char* tag, vq::Vec3 from, vq::Vec3 to) {
  vq::SceneObject& part = world.create(tag);
  part.setTag(tag);
  // The collider is centred on the object, so the position is the midpoint and the size the
  // difference. Corners (-1.1, 0, 12) and (1.1, 2.9, 12.2) give a centre of (0, 1.45, 12.1) and a
  // size of (2.2, 2.9, 0.2). Each coordinate of `to` has to be greater than that of `from`.
  part.setPosition((from + to) * 0.5f);
  part.add<vq::BoxCollider>().setSize(to - from);
  return part;
}

// Two seconds after the death the character is exactly where it died, with no velocity.
void expectHeldStill(RunScene& s) {
  ASSERT_FALSE(s.run().isplay);
  const vq::Vec3 diedAt = s.position();
  // Looking at each of the 120 frames, with exact comparisons, also catches a drift or a bounce
  // that has come back by the end.
  for (int frame = 0; frame < 120; ++frame) {
    s.frames(1);
    ASSERT_EQ(s.position(), diedAt) << "frame " << frame << " after the death";
    ASSERT_EQ(s.player().rb->velocity(), vq::Vec3(0)) << "frame " << frame << " after the death";
  }
}

TEST(LifecycleDeath, OnTheGroundAgainstADeadlyFaceTheCharacterHoldsStill) {
  RunScene s;
  // A train's front, and a slope that the ground gives the character.
  addPart(s.world, "die", {-1.1f, 0, 12}, {1.1f, 2.9f, 12.2f});
  while (s.run().isplay) s.frames(1);
  // The loop above ends on the very frame of the death, so the hold is checked from its first
  // frame on.
  expectHeldStill(s);
}

// The character is caught between lanes while it is being thrown back from a part beside it. A
// sideways movement is then still under way, which the death has to stop along with the run
// forward.
TEST(LifecycleDeath, AfterASideContactTheCharacterHoldsStill) {
  for (const float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    RunScene s;
    s.frames(10);
    // The part fills the neighbouring lane: for side 1 it spans x from 1.4 to 3.6, for side -1
    // from -3.6 to -1.4. It starts 5 behind the character and ends 40 ahead, so the swerve meets
    // its flank and not its front.
    const float z = s.position().z, x = side * 2.5f;
    addPart(s.world, "ship", {x - 1.1f, 0.35f, z - 5}, {x + 1.1f, 2.9f, z + 40});
    s.frames(2);
    // Going by this pairing, Muvingleft heads for positive x and Muvingright for negative x.
    s.player().startRoutine(side > 0 ? s.player().Muvingleft() : s.player().Muvingright());
    for (int i = 0; i < 60 && !s.anim("touchship"); ++i) s.frames(1);
    ASSERT_TRUE(s.anim("touchship"));
    // As the chaser's catch does on a stumble while it is close.
    s.player().enterthedie();
    // At x 0 the throw back would be finished and holding still would prove nothing about it.
    ASSERT_NE(s.position().x, 0.0f) << "thrown back, not yet on the lane";
    expectHeldStill(s);
  }
}

// The whole game scene with the obstacle patterns built and a run along the middle lane
// into the front of a standing train.
struct GameScene {
  // The order of these members matters. They are destroyed from the last to the first, so the
  // store declared here outlives the world that keeps a pointer to it, and the stream outlives the
  // trace that writes to it. The reference `world` needs `w` to be built before it.
  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
  vq::World& world = w.world;
  std::stringstream traced;
  vq::Trace trace{traced};

  GameScene() {
    // With this key set the scene counts as one where a run has ended before, and play does not
    // open the tutorial.
    store.setInt("hd", 1);
    // The services have to be in place before the scene loads, because its components read the
    // store while they are created and started.
    world.services().prefs = &store;
    world.services().trace = &trace;
    addScenes(world);
    world.loadSceneNow("mainlv");
    w.frames(300);
  }
  // The trace is destroyed before the world, so the world's pointer to it is cleared first.
  ~GameScene() { world.services().trace = nullptr; }
  Playermuving& player() { return *world.instance<Playermuving>(); }
  RunState& run() { return world.context<RunState>(); }
  vq::Vec3 position() { return player().object().position(); }
  bool anim(const char* parameter) { return player().animationPlayer->getBool(parameter); }

  // Runs into the nearest standing train ahead and returns where the character died.
  vq::Vec3 dieOnATrain() {
    const Makesupway& track = *world.instance<Makesupway>();
    vq::SceneObject* nearest = nullptr;
    for (const vq::ObjectRef& ref : track.allObstacles()) {
      // The prefix has 15 characters, so a length of 16 accepts the name with exactly one
      // character after it and leaves out longer names that begin the same way.
      vq::SceneObject* train = ref.get();
      if (!train->activeSelf() || train->name().rfind("makeemtyshipdie", 0) != 0 || train->name().size() != 16)
        continue;
      vq::SceneObject* front = train->findChild("front");
      // Fronts at z 5 or less are passed over, which leaves room to set the character down before
      // the train.
      if (front->position().z > 5 && (!nearest || front->position().z < nearest->position().z)) nearest = front;
    }
    const vq::Vec3 at = nearest->position();
    // The character is set down 3 before the front, in the train's lane. At speed 16 that takes
    // about 0.19 s, or 11 frames, well within the 60 allowed below.
    player().object().setPosition({at.x, kCharacterStandingY, at.z - 3});
    startRunning(world);
    for (int i = 0; i < 60 && run().isplay; ++i) w.frames(1);
    // An ASSERT cannot be used here, because it returns without a value and this function has to
    // return a position.
    EXPECT_FALSE(run().isplay) << "died on the train";
    return position();
  }
  // Nothing shown in the lane at x within `ahead` in front of z.
  bool laneClear(float x, float z, float ahead) {
    // An obstacle counts by its position alone. For x 0, z 100 and 40 ahead, those between -1.2
    // and 1.2 across and between 95 and 140 along are in the way. The 1.2 keeps the neighbouring
    // lanes, 2.5 away, out of the answer.
    for (const vq::ObjectRef& ref : world.instance<Makesupway>()->allObstacles()) {
      const vq::SceneObject* o = ref.get();
      const vq::Vec3 p = o->position();
      if (o->activeInHierarchy() && std::abs(p.x - x) < 1.2f && p.z > z - 5 && p.z < z + ahead) return false;
    }
    return true;
  }
  // The events of the trace so far.
  std::vector<std::string> events() {
    // Closing the frame here writes out the events of calls made directly by the test, with no
    // world frame in between. Lines already read are not read again, so each call returns what
    // came since the one before, and a call whose result is dropped discards earlier events.
    trace.endFrame(world);
    std::vector<std::string> out;
    for (std::string line; std::getline(traced, line);) {
      const auto parsed = nlohmann::json::parse(line);
      for (const auto& e : parsed["ev"]) out.push_back(e["ev"].get<std::string>());
    }
    // This resets the end-of-file state that the reading loop leaves, not the text. Without it the
    // stream would refuse the trace's next lines.
    traced.clear();
    return out;
  }
};

// The revive and the reset come after the revive offer's 200 frames, when the death
// pose that the catch holds for a second is long over.
constexpr int kReviveOffer = 200;

bool contains(const std::vector<std::string>& events, const char* event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

TEST(LifecycleRevive, InPlaceWithAClearLaneAheadAndTheScoreGoingOn) {
  GameScene g;
  const vq::Vec3 diedAt = g.dieOnATrain();
  g.w.frames(kReviveOffer);
  const float baseline = g.player().savethetranformcheckformuvingvoin;
  const int score = g.run().coinmuving;
  // The death's events are dropped here, so the ones read next come from the revive.
  g.events();

  g.player().playnowthehere();
  EXPECT_TRUE(contains(g.events(), "revive"));
  EXPECT_TRUE(g.anim("play"));
  EXPECT_FALSE(g.anim("die"));
  EXPECT_NEAR(g.position().y, diedAt.y + 4, 1e-3f) << "up 4 to fall back onto the track";
  int frames = 0;
  for (; frames < 30 && !g.run().isplay; ++frames) g.w.frames(1);
  ASSERT_TRUE(g.run().isplay) << "the track's reset lets the run go on";
  EXPECT_EQ(g.position().x, diedAt.x);
  EXPECT_EQ(g.position().z, diedAt.z);
  EXPECT_TRUE(g.laneClear(diedAt.x, diedAt.z, 40));
  // The score is measured from this baseline, so moving it would lose the distance run before the
  // death.
  EXPECT_EQ(g.player().savethetranformcheckformuvingvoin, baseline) << "a revive keeps the score's baseline";

  g.w.frames(90);
  EXPECT_TRUE(g.run().isplay);
  EXPECT_GT(g.position().z, diedAt.z + 10) << "it runs on";
  EXPECT_LT(std::abs(g.position().y - kCharacterStandingY), 0.05f) << "on the ground again";
  EXPECT_GT(g.run().coinmuving, score);
}

TEST(LifecycleReset, PutsEverythingBackToAFreshRun) {
  GameScene g;
  const vq::Vec3 diedAt = g.dieOnATrain();
  // This routine and the slowed time below are leftovers for the reset to undo, as a death alone
  // would not exercise them.
  g.player().startRoutine(g.player().OntheCasth());
  g.world.time().setTimeScale(0.8f);
  g.w.frames(kReviveOffer);
  g.events();

  // The routine's first part runs at once inside startRoutine, so the event and the time scale are
  // checked before any world frame has passed.
  g.player().startRoutine(g.player().playagain(0));
  EXPECT_TRUE(contains(g.events(), "reset"));
  EXPECT_EQ(g.world.time().timeScale(), 1.0f);
  g.w.frames(40);
  EXPECT_FALSE(g.run().isplay) << "the restart flow starts the next run";
  EXPECT_EQ(g.position().x, 0.0f);
  EXPECT_LT(std::abs(g.position().y - kCharacterStandingY), 0.05f);
  EXPECT_EQ(g.world.context<TrackState>().backtobehigh, 1.0f);
  const float z = g.position().z;
  // The reset brings the character to the middle lane but not back along the track. The next run
  // begins at the z of the death, which is why the baseline has to move there too.
  EXPECT_NEAR(z, diedAt.z, 1e-3f);
  EXPECT_EQ(g.player().savethetranformcheckformuvingvoin, z);
  EXPECT_TRUE(g.laneClear(0, z, 40));
  EXPECT_TRUE(g.anim("play"));
  for (const char* p : {"die", "again", "cash"}) EXPECT_FALSE(g.anim(p)) << p;
  EXPECT_TRUE(g.player().rb->useGravity);
  EXPECT_TRUE(g.player().capsule->enabled());
  EXPECT_TRUE(g.player().head->get<vq::Collider>()->enabled());

  // The next run counts its score from 0 where the reset left the character.
  startRunning(g.world);
  g.w.frames(1);
  EXPECT_EQ(g.run().coinmuving, 0);
  // With the frame before, this makes one second. At a steady 16 the score comes to about 3 × 16 ×
  // 2.197 ≈ 105, where 2.197 is 1.3 cubed. The tolerance is one frame's share, about 1.8, plus 1
  // for the score being a whole number.
  g.w.frames(59);
  EXPECT_TRUE(g.run().isplay);
  // Counted before the frame's step forward.
  EXPECT_NEAR(g.run().coinmuving, 3 * (g.position().z - z) * std::pow(1.3, 3), 3 * 16 / 60.0 * 2.2 + 1);
}

TEST(LifecycleScore, ARevivedRunKeepsCountingAndAResetCountsFromZero) {
  RunScene s;
  s.seconds(1);
  const float baseline = s.player().savethetranformcheckformuvingvoin;
  s.player().enterthedie();
  const int score = s.run().coinmuving;
  s.player().playnowthehere();
  // Without the track, nothing lets the run go on but this.
  s.run().isplay = true;
  s.seconds(0.5f);
  EXPECT_EQ(s.player().savethetranformcheckformuvingvoin, baseline);
  // Half a second at speed 16 would add about 52 points. The check asks for 0.4 s worth, about 42,
  // which leaves room for the start.
  EXPECT_GT(s.run().coinmuving, score + 3 * 16 * 2.197 * 0.4);

  s.player().enterthedie();
  s.player().startRoutine(s.player().playagain(0));
  s.seconds(0.6f);
  const float z = s.position().z;
  EXPECT_EQ(s.player().savethetranformcheckformuvingvoin, z);
  startRunning(s.world);
  s.frames(1);
  EXPECT_EQ(s.run().coinmuving, 0);
}

// The operations run one after another on the same scene, each on the state the last one left.
// Only that the name is found is checked here, not what the call does.
TEST(LifecycleOperations, EachIsBoundByName) {
  RunScene s;
  for (const char* name : {"playagainanimation", "OpenMenu3D", "loadinganimation", "muvingtomodelonthestart",
                           "intheplaysceenmain", "playnowthehere", "playagain", "clicontheplayagainseleckey",
                           "PauseGame", "ExitPause", "gamelost", "fixanimation", "Chet_Roi"})
    EXPECT_TRUE(s.player().invoke(name)) << name;
}

TEST(LifecycleOperations, WithoutACallerInTheGame) {
  RunScene s;
  s.seconds(0.2f);
  s.player().fixanimation();
  EXPECT_TRUE(s.anim("again"));
  s.player().gamelost();
  EXPECT_TRUE(s.anim("die"));
  EXPECT_FALSE(s.run().isplay);

  s.run().isplay = true;
  // The counters are made nonzero, and isplay set again after gamelost cleared it, so that the
  // values below can only come from Chet_Roi.
  s.run().iklegth = 1;
  s.world.context<ChaseState>().ikEmty = {1, 1};
  s.player().Chet_Roi();
  EXPECT_FALSE(s.run().isplay);
  EXPECT_EQ(s.run().iklegth, 0);
  EXPECT_EQ(s.world.context<ChaseState>().ikEmty.iklegth, 0);
  EXPECT_EQ(s.world.context<ChaseState>().ikEmty.iklegth1, 0);
}

std::vector<velquor::ScriptLine> script(const std::string& text) {
  std::istringstream in(text);
  return velquor::parseScript(in);
}

// The values are raw JSON, quotes included. They cover a missing dot, an empty part on either side
// of it, a second dot, a number in place of a string and an empty string.
TEST(ScriptCall, AMalformedCallIsAnErrorAtLoad) {
  for (const char* value : {"\"Playermuving\"", "\".playagain\"", "\"Playermuving.\"", "\"a.b.c\"", "3", "\"\""}) {
    try {
      script(std::string("{\"t\":0,\"call\":") + value + "}");
      ADD_FAILURE() << "accepted " << value;
    } catch (const velquor::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("line 1: \"call\" must be \"Component.operation\""), std::string::npos)
          << e.what();
    }
  }
  const auto lines = script("{\"t\":0,\"call\":\"Playermuving.PauseGame\"}");
  EXPECT_EQ(lines[0].word, "Playermuving");
  EXPECT_EQ(lines[0].operation, "PauseGame");
}

// All three lines are due at time 0, so one beforeFrame handles them in order, and a call that
// cannot be made does not stop the next. Collecting is switched on just for that call and off
// again afterwards, because it is not tied to this scene and would carry over into other tests.
TEST(ScriptCall, InvokesTheOperationOnTheLiveComponentOrLogsOneLine) {
  RunScene s;
  s.seconds(0.2f);
  velquor::ScriptPlayer player(
      script("{\"t\":0,\"call\":\"Playermuving.PauseGame\"}\n"
             "{\"t\":0,\"call\":\"Nosuch.PauseGame\"}\n"
             "{\"t\":0,\"call\":\"Playermuving.Nosuch\"}"));
  vq::logsink::setCollecting(true);
  player.beforeFrame(s.world, 1);
  const std::vector<std::string> logged = vq::logsink::takeCollected();
  vq::logsink::setCollecting(false);
  EXPECT_EQ(s.run().speedmuving, 0.0f) << "paused";
  EXPECT_EQ(logged, (std::vector<std::string>{"Script line 2: no live component \"Nosuch\"",
                                              "Script line 3: \"Playermuving\" has no operation \"Nosuch\""}));
}

// A headless run that never swipes dies on the first deadly face in its lane (at 10.8 s, 2.5 s
// after the run began); a script revives it there while the revive offer is still open, and
// it runs on.
TEST(LifecycleScriptedRun, DiesRevivesInPlaceAndRunsOn) {
  testsupport::TempDir dir;
  {
    std::ofstream out(dir / "revive.jsonl");
    // The revive comes 1.7 s after the expected death at 10.8 s. The offer's 200 frames last about
    // 3.3 s, so it is still open.
    out << "{\"t\":12.5,\"call\":\"Playermuving.playnowthehere\"}\n";
  }
  const auto run = testsupport::runVelquor("--headless --skip-menu --seed 4 --seconds 27.5 --data-dir " +
                                           (dir / "data").string() + " --script " + (dir / "revive.jsonl").string() +
                                           " --trace " + (dir / "trace.jsonl").string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::istringstream in(testsupport::readFile(dir / "trace.jsonl"));
  std::optional<nlohmann::json> diedAt, revivedAt;
  bool heldStill = true;
  double ranOnTo = 0;
  for (std::string line; std::getline(in, line);) {
    const auto l = nlohmann::json::parse(line);
    for (const auto& e : l["ev"]) {
      // Only the first death is kept, since the run may die again before its 27.5 s are over.
      if (e["ev"] == "death" && !diedAt) diedAt = l["pos"];
      if (e["ev"] == "revive") revivedAt = l["pos"];
    }
    // The line that holds the revive is left out, because revivedAt is already set by then and the
    // character has been lifted.
    if (diedAt && !revivedAt) heldStill &= l["pos"] == *diedAt && l["vel"] == nlohmann::json::array({0, 0, 0});
    if (revivedAt && l["isplay"].get<bool>()) ranOnTo = std::max(ranOnTo, l["pos"][2].get<double>());
  }
  ASSERT_TRUE(diedAt) << "it died before the revive";
  ASSERT_TRUE(revivedAt);
  EXPECT_TRUE(heldStill) << "dead, it held still until the revive";
  // Only x and z are compared, as the revive raises the character by 4.
  EXPECT_EQ((*revivedAt)[0], (*diedAt)[0]);
  EXPECT_EQ((*revivedAt)[2], (*diedAt)[2]);
  EXPECT_GT(ranOnTo, (*diedAt)[2].get<double>() + 10) << "and ran on";
}

}  // namespace
