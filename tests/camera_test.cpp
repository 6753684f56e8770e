// The camera: where a world point lands on the screen in both projections, and the
// per-layer cull distances that fall back to the far clip. The animator's keyframed paths.
// The camera rigs: the rig's heights, the camera's turning, shake and drop, the end of a
// flight's flags, the run's start sequence, the start of a run without the menus, and the
// run's view of the character past the chaser close behind it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/Camera.h"
#include "core/MeshRenderer.h"
#include "core/Physics.h"
#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "scene/camerarig.h"
#include "scene/character.h"
#include "scene/mainlv.h"
#include "support/AutoplayedRun.h"
#include "support/PhysicsWorld.h"
#include "support/RunStart.h"
#include "track/track.h"
#include "ui/UImanager.h"

namespace {

TEST(Camera, ProjectsPointsAheadOntoTheScreen) {
  vq::World world;
  vq::SceneObject& eye = world.create("camera");
  auto& camera = eye.add<vq::Camera>();
  eye.setPosition({0.0f, 3.0f, -5.0f});
  const vq::Screen screen{540, 960};

  const vq::Vec3 ahead = camera.worldToScreen({0.0f, 3.0f, 5.0f}, screen);
  EXPECT_NEAR(ahead.x, 270.0f, 0.01f);
  EXPECT_NEAR(ahead.y, 480.0f, 0.01f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  // The player's right is the screen's right; up is up; behind has a negative depth.
  EXPECT_GT(camera.worldToScreen({1.0f, 3.0f, 5.0f}, screen).x, 270.0f);
  EXPECT_GT(camera.worldToScreen({0.0f, 4.0f, 5.0f}, screen).y, 480.0f);
  EXPECT_LT(camera.worldToScreen({0.0f, 3.0f, -8.0f}, screen).z, 0.0f);

  camera.projection = vq::Camera::Projection::Orthographic;
  camera.orthographicSize = 2.0f;
  // Half the view's height is 2 units, whatever the distance.
  for (float z : {0.0f, 50.0f}) EXPECT_NEAR(camera.worldToScreen({0.0f, 5.0f, z}, screen).y, 960.0f, 0.01f);
}

TEST(Camera, CullsEachLayerAtItsDistanceOrTheFarClip) {
  vq::World world;
  auto& camera = world.create("camera").add<vq::Camera>();
  camera.farClip = 100.0f;
  camera.layerCullDistances[10] = 15.0f;
  camera.layerCullDistances[3] = 500.0f;
  EXPECT_FLOAT_EQ(camera.cullDistance(10), 15.0f);
  EXPECT_FLOAT_EQ(camera.cullDistance(0), 100.0f);
  EXPECT_FLOAT_EQ(camera.cullDistance(3), 100.0f);
  EXPECT_FLOAT_EQ(camera.cullDistance(40), 100.0f);
}

struct Operated : vq::ComponentOf<Operated> {
  int calls = 0;
  void Ended() { calls++; }
  std::span<const vq::Operation> operations() const override {
    static constexpr vq::Operation ops[] = {vq::operation<&Operated::Ended>("Ended")};
    return ops;
  }
};

TEST(AnimatorPath, MovesItsObjectThroughTheKeysWhileItsStatePlaysAndHoldsTheLast) {
  vq::World world;
  vq::SceneObject& rig = world.create("rig");
  vq::SceneObject& anchor = world.create("anchor", &rig);
  auto& machine = rig.add<vq::Animator>();
  auto& listener = rig.add<Operated>();
  machine.addBool("go");
  machine.addState("idle");
  machine.addState("fly");
  machine.addTransition("idle", "fly", "go", true);
  machine.addPath("fly", "anchor", {{0, {0, 0, 0}, {0, 0, 0}}, {1, {10, 0, 0}, {0, 90, 0}}});
  machine.addEvent("fly", 1, listener, "Ended");

  world.frame(0.25f);
  EXPECT_EQ(anchor.localPosition(), vq::Vec3(0.0f)) << "nothing moves it outside its state";
  machine.setBool("go", true);
  world.frame(0.25f);
  world.frame(0.25f);
  EXPECT_EQ(machine.state(), "fly");
  // Half way in time: half way along a straight pair of keys, and half turned.
  EXPECT_NEAR(anchor.localPosition().x, 5.0f, 1e-4f);
  EXPECT_NEAR(anchor.localEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(listener.calls, 0);
  world.frame(0.25f);
  world.frame(0.25f);
  EXPECT_EQ(anchor.localPosition(), vq::Vec3(10, 0, 0));
  EXPECT_NEAR(anchor.localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(listener.calls, 1);
  world.frame(0.5f);
  EXPECT_EQ(anchor.localPosition(), vq::Vec3(10, 0, 0));
  EXPECT_EQ(listener.calls, 1);
}

// The character's scene with the camera rigs, the store of a player who has played before.
class RigScene {
 public:
  explicit RigScene(bool playedBefore = true) {
    if (playedBefore) store.setInt("hd", 1);
    world.services().prefs = &store;
    world.addScene("rig", [](vq::World& scene) {
      scene.create("managerdata").add<managerdata>();
      buildCharacter(scene);
      buildCameraRig(scene);
    });
    world.loadSceneNow("rig");
    frames(1);
  }

  void frames(int count) { w.frames(count); }
  // A run in progress that the rig follows.
  void follow() {
    testsupport::startRunNow(world);
    frames(1);
    world.context<ChaseState>().perencamera.isfolowwenstartnew = true;
  }
  Playermuving& player() { return *world.instance<Playermuving>(); }
  Perencamera& rig() { return *world.instance<Perencamera>(); }
  Camerafolow& camera() { return *world.instance<Camerafolow>(); }
  RunState& run() { return world.context<RunState>(); }
  // Held there, the gravity off.
  void placeAt(vq::Vec3 p, vq::Vec3 velocity = vq::Vec3(0.0f)) {
    player().rb->useGravity = false;
    player().object().setPosition(p);
    player().rb->setVelocity(velocity);
  }

  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
  vq::World& world = w.world;
};

TEST(Perencamera, TakesItsHeightFromTheCharactersHeightWhileNotFlying) {
  struct Case {
    float y;
    bool flying;
    float height;
  };
  // The quiet tunnel's 1 stays below 4 and during a flight.
  const Case cases[] = {{0.965f, false, 1}, {3.9f, false, 1}, {4.0f, false, 3}, {4.6f, false, 3},
                        {5.0f, false, 3},   {5.1f, false, 2}, {8.0f, false, 2}, {8.0f, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << (c.flying ? " flying" : ""));
    RigScene s;
    s.follow();
    s.run().baycoin = c.flying;
    s.rig().height = 1;
    s.placeAt({0, c.y, 20});
    s.frames(1);
    EXPECT_EQ(s.rig().height, c.height);
  }
}

TEST(Perencamera, EasesEachAxisAtItsOwnRateAndKeepsZRigidOnceThePullInIsOver) {
  RigScene s;
  s.follow();
  s.rig().isfolowsoll = false;
  s.placeAt({2.5f, kCharacterStandingY, 30});
  s.frames(1);
  const vq::Vec3 rig = s.rig().object().position();
  EXPECT_NEAR(rig.z, s.player().object().position().z - 5, 1e-4f) << "rigid along the track";
  EXPECT_GT(rig.x, 0.0f);
  EXPECT_LT(rig.x, 0.2f) << "eased across";
  // The same half second of easing, a lane across and up onto a roof, at 30 and at 144
  // frames a second ends alike.
  std::vector<vq::Vec3> after;
  for (int fps : {30, 144}) {
    RigScene r;
    r.follow();
    r.run().speedmuving = 0;
    r.rig().isfolowsoll = false;
    r.placeAt({2.5f, 4.5f, 30});
    for (int i = 0; i < fps / 2; ++i) r.world.frame(1.0f / static_cast<float>(fps));
    after.push_back(r.rig().object().position());
  }
  EXPECT_GT(after[0].x, 1.0f);
  EXPECT_NEAR(after[0].x, after[1].x, 0.02f);
  EXPECT_NEAR(after[0].y, after[1].y, 0.02f);
}

TEST(Camerafolow, DrawsLayerTenOnlyNearTheCamera) {
  RigScene s;
  const vq::Camera& camera = *s.camera().object().get<vq::Camera>();
  EXPECT_FLOAT_EQ(camera.cullDistance(10), 15.0f);
  for (int layer : {0, 9, 11, 31}) EXPECT_FLOAT_EQ(camera.cullDistance(layer), camera.farClip);
}

TEST(Camerafolow, HoldsItsViewAtTheMenuPositionAndHighOnALongFlight) {
  struct Case {
    float z, y;
    bool longFlight;
    bool turns;
  };
  const Case cases[] = {{-2.0f, 0.965f, false, false}, {-5.0f, 0.965f, false, false}, {-1.9f, 0.965f, false, true},
                        {20.0f, 12.0f, true, false},   {20.0f, 13.5f, true, false},   {20.0f, 11.9f, true, true},
                        {20.0f, 13.5f, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "z " << c.z << " y " << c.y << (c.longFlight ? " long flight" : ""));
    RigScene s;
    s.follow();
    s.run().speedmuving = 0;
    s.run().baylongcoin = c.longFlight;
    s.placeAt({0, c.y, c.z});
    vq::SceneObject& eye = s.camera().object();
    eye.setEulerAngles({0, 60, 0});
    const vq::Quat before = eye.rotation();
    s.frames(1);
    EXPECT_EQ(glm::dot(before, eye.rotation()) < 0.99999f, c.turns);
  }
}

TEST(Camerafolow, EndsAFlightsFlagOnlyOnceTheCharacterIsLowAndFalling) {
  struct Case {
    float y, fall;
    bool cleared;
  };
  const Case cases[] = {{4.0f, 0, false}, {4.0f, -0.5f, false}, {6.0f, -5, false}, {4.0f, -5, true}, {3.0f, -2, true}};
  for (const bool longFlight : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (longFlight ? "long flight" : "jetpack") << " y " << c.y << " fall "
                                      << c.fall);
      RigScene s;
      s.follow();
      s.run().speedmuving = 0;
      (longFlight ? s.run().baylongcoin : s.run().baycoin) = true;
      s.run().giay = true;
      s.placeAt({0, c.y, 20}, {0, c.fall, 0});
      s.frames(1);
      EXPECT_EQ(!s.run().flying(), c.cleared);
      EXPECT_FALSE(s.run().giay) << "no super sneakers in a flight";
    }
  }
}

TEST(Camerafolow, ADropStartedBeforeTheLastHasEndedDoesNothing) {
  RigScene s;
  s.follow();
  Camerafolow& camera = s.camera();
  camera.startRoutine(camera.dowcamwenFly());
  s.frames(18);
  EXPECT_NEAR(camera.offset().y, -1.8f, 1e-4f);
  EXPECT_FALSE(camera.alowcall);
  // The second comes during the first one's last second.
  s.frames(30);
  camera.startRoutine(camera.dowcamwenFly());
  s.frames(18);
  EXPECT_NEAR(camera.offset().y, -1.8f, 1e-4f);
  s.frames(15);
  EXPECT_TRUE(camera.alowcall);
  // Then the camera rises back to its anchor, and a new drop may come.
  s.frames(240);
  EXPECT_NEAR(camera.offset().y, 0.0f, 0.01f);
  camera.startRoutine(camera.dowcamwenFly());
  s.frames(18);
  EXPECT_LT(camera.offset().y, -1.7f);
}

TEST(Camerafolow, AShakeMovesTheCameraAndEndsWhereItStarted) {
  RigScene s;
  s.follow();
  Camerafolow& camera = s.camera();
  camera.Effect();
  bool moved = false;
  for (int i = 0; i < 12; ++i) {
    s.frames(1);
    moved = moved || camera.offset() != vq::Vec3(0.0f);
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(camera.offset(), vq::Vec3(0.0f));
}

TEST(Perencamera, PlayallgameTwiceWithinItsGateRunsOnce) {
  RigScene s;
  s.follow();
  s.placeAt({0, kCharacterStandingY, 5});
  s.rig().playallgame();
  EXPECT_FALSE(s.rig().alow);
  EXPECT_FLOAT_EQ(s.world.time().timeScale(), 0.8f);
  s.world.time().setTimeScale(1);
  s.frames(60);
  s.rig().playallgame();
  EXPECT_FLOAT_EQ(s.world.time().timeScale(), 1.0f) << "1 s after the first, nothing runs";
  s.frames(35);
  EXPECT_TRUE(s.rig().alow);
  s.rig().playallgame();
  EXPECT_FLOAT_EQ(s.world.time().timeScale(), 0.8f);
}

TEST(Perencamera, ThePullInSlowsTheGameMoreOnAFirstGame) {
  for (const bool playedBefore : {false, true}) {
    SCOPED_TRACE(playedBefore ? "played before" : "first game");
    RigScene s(playedBefore);
    s.follow();
    s.rig().playallgame();
    EXPECT_FLOAT_EQ(s.world.time().timeScale(), playedBefore ? 0.8f : 0.6f);
    EXPECT_EQ(s.run().coinforuplv, 1000);
  }
}

TEST(Perencamera, TheSpeedRampsFromFiveToSixteenWhileTheRigPullsIn) {
  RigScene s;
  s.follow();
  s.run().speedmuving = 5;
  s.placeAt({0, kCharacterStandingY, 3});
  s.rig().playallgame();
  EXPECT_EQ(s.player().object().position().x, 0.0f);
  std::vector<float> speeds;
  for (int i = 0; i < 30; ++i) {
    s.frames(1);
    speeds.push_back(s.run().speedmuving);
  }
  for (size_t i = 1; i < speeds.size(); ++i) EXPECT_LE(speeds[i] - speeds[i - 1], 1.0f);
  EXPECT_EQ(speeds.back(), 16.0f);
  EXPECT_FALSE(s.rig().isfolowsoll);
  EXPECT_EQ(s.world.context<ChaseState>().perencamera.heightDamping2, 20.0f);
}

TEST(Perencamera, ARestartDownTheTrackStepsBackAndPullsTheRigInFromFifteen) {
  RigScene s;
  s.follow();
  s.rig().isfolowsoll = false;
  s.run().speedmuving = 0;
  s.placeAt({0, kCharacterStandingY, 40});
  s.rig().playallgame();
  EXPECT_NEAR(s.player().object().position().z, 35.0f, 1e-4f);
  EXPECT_FLOAT_EQ(s.rig().distance, 15.0f);
  s.frames(1);
  EXPECT_NEAR(s.rig().object().position().z, 35.0f - s.rig().distance, 1e-4f);
  s.frames(100);
  EXPECT_NEAR(s.rig().distance, 5.0f, 1e-3f);
  EXPECT_EQ(s.run().speedmuving, 0.0f) << "no speed ramp on a restart";
}

TEST(Perencamera, TheLoadingScreensEndFliesTheCameraInToTheMenuView) {
  RigScene s;
  const vq::SceneObject& eye = s.camera().object();
  const vq::Vec3 loading = eye.position();
  s.frames(30);
  EXPECT_EQ(eye.position(), loading) << "its state machine waits for the loading screen";
  s.rig().amin->setEnabled(true);
  s.frames(75);
  EXPECT_TRUE(s.rig().camfirsttime);
  EXPECT_GT(glm::distance(eye.position(), camerarig::kMenuView), 1.0f);
  s.frames(80);
  EXPECT_FALSE(s.rig().camfirsttime) << "the end of the fly-in lets the main menu show";
  EXPECT_LT(glm::distance(eye.position(), camerarig::kMenuView), 1e-3f);
  // Looking at the character's menu pose, in front of it.
  EXPECT_LT(eye.forward().z, -0.9f);
}

// The whole game, its run started by the play button's start sequence without the loading
// screen and the main menu before it.
class SkipMenuRun {
 public:
  explicit SkipMenuRun(bool playedBefore) {
    if (playedBefore) store.setInt("hd", 1);
    w.world.services().prefs = &store;
    addScenes(w.world);
    w.world.loadSceneNow("mainlv");
    while (!w.world.instance<Makesupway>()->startLaid()) w.frames(1);
    startRunWithoutMenu(w.world);
  }
  vq::World& world() { return w.world; }
  RunState& run() { return w.world.context<RunState>(); }

  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
};

TEST(SkipMenu, FliesTheCameraInThenRunsTheStartSequence) {
  for (const bool playedBefore : {false, true}) {
    SCOPED_TRACE(playedBefore ? "played before" : "first game");
    SkipMenuRun s(playedBefore);
    s.w.frames(12);
    EXPECT_FALSE(s.run().isplay) << "0.2 s in";
    EXPECT_EQ(s.world().instance<Perencamera>()->amin->state(), "menu");
    s.w.frames(12);
    EXPECT_EQ(s.world().instance<Perencamera>()->amin->state(), "play") << "0.4 s in";
    s.w.frames(25);
    EXPECT_TRUE(s.run().isplay) << "0.8 s in";
    EXPECT_EQ(s.run().speedmuving, 5.0f);
    EXPECT_FLOAT_EQ(s.world().time().timeScale(), 1.0f);
    ASSERT_TRUE(testsupport::untilStarted(s.world()));
    EXPECT_FLOAT_EQ(s.world().time().timeScale(), playedBefore ? 0.8f : 0.6f);
    // Once the rig has closed up behind the character (the run is still on, unsteered):
    // behind and above it, looking ahead past it.
    s.w.frames(60);
    ASSERT_TRUE(s.run().isplay);
    EXPECT_EQ(s.run().speedmuving, 16.0f);
    const Camerafolow& camera = *s.world().instance<Camerafolow>();
    const vq::SceneObject& eye = camera.object();
    const vq::Vec3 at = s.world().instance<Playermuving>()->object().position();
    EXPECT_NEAR(eye.position().z, at.z - 5 + camerarig::kEyeOverRig.z, 0.001f);
    // Higher while the chaser runs close behind.
    EXPECT_GT(camera.lift(), 0.5f);
    EXPECT_NEAR(eye.position().y, at.y + 3 + camerarig::kEyeOverRig.y + camera.lift(), 0.3f);
    EXPECT_GT(eye.forward().z, 0.85f);
    EXPECT_LT(eye.forward().y, 0.0f);
    // Past the pull-in's 1.5 s of game time the rig's state machine stops.
    s.w.frames(120);
    EXPECT_FALSE(s.world().instance<Perencamera>()->amin->enabled());
  }
}

// Whether the segment from `from` to `to` passes through the box of half extents `half`
// round the origin.
bool segmentHitsBox(vq::Vec3 from, vq::Vec3 to, vq::Vec3 half) {
  float enter = 0, leave = 1;
  const vq::Vec3 along = to - from;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(along[axis]) < 1e-9f) {
      if (std::abs(from[axis]) > half[axis]) return false;
      continue;
    }
    float a = (-half[axis] - from[axis]) / along[axis], b = (half[axis] - from[axis]) / along[axis];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  return true;
}

// Whether a shape of this part of a model, or of a part below it, stands between the eye
// and the point (each shape taken as its box).
bool standsBetween(const vq::SceneObject& part, vq::Vec3 eye, vq::Vec3 point) {
  if (!part.activeSelf()) return false;
  const vq::Mat4 toPart = glm::inverse(part.localToWorld());
  const vq::Vec3 from = toPart * glm::vec4(eye, 1), to = toPart * glm::vec4(point, 1);
  for (const auto& component : part.components())
    if (const auto* mesh = dynamic_cast<const vq::MeshRenderer*>(component.get()))
      if (segmentHitsBox(from - mesh->offset, to - mesh->offset, mesh->size * 0.5f)) return true;
  for (const vq::SceneObject* child : part.children())
    if (standsBetween(*child, eye, point)) return true;
  return false;
}

// The whole game with the built-in player steering, and what the run's camera sees of the
// character past the chaser.
class RunView {
 public:
  RunView() {
    while (!following()) game.frames(1);
  }
  vq::World& world() { return game.world; }
  RunState& run() { return world().context<RunState>(); }
  ChaseState& chase() { return world().context<ChaseState>(); }
  emty& chaser() { return *world().instance<emty>(); }
  bool following() { return run().isplay && chase().perencamera.isfolowwenstartnew && !rigFlyingIn(); }
  bool rigFlyingIn() { return world().instance<Perencamera>()->flyingIn(); }
  // The chaser close behind the character, in view.
  bool chaserClose() { return chaser().con->activeInHierarchy() && chase().folow.distance <= 2.5f; }
  bool rolling() { return world().instance<Playermuving>()->animationPlayer->getBool("nam"); }
  // Frames the built-in player does not steer, as on the game over's panels.
  void idle(int frames) {
    for (int i = 0; i < frames; ++i) world().frame(testsupport::AutoplayedRun::kFrame);
  }

  // Of a grid of points over the character's head and over its torso, how many the
  // chaser hides from the camera.
  struct Covered {
    int head = 0, torso = 0;
  };
  Covered covered() {
    const vq::Vec3 eye = world().instance<Camerafolow>()->object().position();
    const vq::SceneObject& police = *chaser().con.get();
    const vq::SceneObject& model = *world().instance<Playermuving>()->playermodol.get();
    const vq::SceneObject& torso = *model.findChild("figure/hips/torso");
    const vq::SceneObject& head = *torso.findChild("head");
    Covered c;
    for (float x : {-0.15f, 0.0f, 0.15f})
      for (float y : {0.03f, 0.24f, 0.44f}) {
        const vq::Vec3 point = torso.localToWorld() * glm::vec4(x, y, 0, 1);
        c.torso += standsBetween(police, eye, point);
      }
    for (float x : {-0.1f, 0.0f, 0.1f})
      for (float y : {0.1f, 0.2f, 0.3f}) {
        const vq::Vec3 point = head.localToWorld() * glm::vec4(x, y, 0, 1);
        c.head += standsBetween(police, eye, point);
      }
    return c;
  }

  testsupport::AutoplayedRun game;
};

// Through the start's follow, a catch, the results and play again, and the next run's
// follow: wherever the chaser runs close behind, the camera sees the character's head and
// torso past him, and once he has dropped out the camera is back on its anchor. A roll
// tumbles the character below his waist for a moment and is left out.
TEST(RunView, TheChaserCloseBehindNeverHidesTheCharactersHeadOrTorso) {
  RunView v;
  const auto follow = [&v](const char* run) {
    SCOPED_TRACE(run);
    int seen = 0;
    for (int frame = 0; frame < 60 * 10 && v.chase().emty.die == 1; frame += 5, v.game.frames(5)) {
      if (!v.run().isplay || !v.chaserClose() || v.rolling()) continue;
      const RunView::Covered c = v.covered();
      EXPECT_EQ(c.head + c.torso, 0) << frame << " frames into the follow: " << c.head << " points of the head and "
                                     << c.torso << " of the torso hidden";
      seen++;
    }
    EXPECT_GT(seen, 60) << "the chaser followed close behind";
  };
  follow("the first run");
  v.game.frames(60 * 6);
  EXPECT_FALSE(v.chaser().con->activeSelf()) << "dropped out";
  const Camerafolow& camera = *v.world().instance<Camerafolow>();
  EXPECT_NEAR(glm::distance(camera.object().position(), camera.folowtofly->position()), 0.0f, 0.01f);

  // Caught: a stumble calls the chaser back, and a second one while he is close.
  v.chaser().startatact();
  v.chaser().startRoutine(v.chaser().animationrunplay());
  v.game.frames(45);
  ASSERT_TRUE(v.chaserClose());
  v.chaser().startatact();
  ASSERT_FALSE(v.run().isplay);
  UImanager& menus = *v.world().instance<UImanager>();
  v.idle(UImanager::kOfferSteps + 60);
  menus.tabtabcontinued();
  v.idle(120);
  menus.playAgain();
  for (int i = 0; i < 120 && !v.run().isplay; ++i) v.idle(1);
  ASSERT_TRUE(v.run().isplay) << "play again started the next run";
  follow("after play again");
}

}  // namespace
