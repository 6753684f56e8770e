// The character's pick-ups and powers: coins counted (twice with double coins), boards
// mounted from the pick-up or the store, the ends of powers, and the two flights from the
// pick-up through the rise and the level flight to the fall.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Animator.h"
#include "core/Physics.h"
#include "core/Trace.h"
#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "scene/camerarig.h"
#include "scene/character.h"
#include "scene/mainlv.h"
#include "scene/track.h"
#include "support/PhysicsWorld.h"
#include "support/RunStart.h"
#include "ui/UImanager.h"

namespace {

// The character, its store and the power timers of the display, in a run in progress as
// the start sequence leaves it, with a trace that keeps the pick-up and flight events.
class PowerScene {
 public:
  explicit PowerScene(int boards = 0) {
    world.services().prefs = &store;
    world.services().trace = &trace;
    world.addScene("powers", [](vq::World& scene) {
      scene.create("managerdata").add<managerdata>();
      scene.create("UImanager").add<UImanager>();
      buildCharacter(scene);
      buildCameraRig(scene);
    });
    world.loadSceneNow("powers");
    data().savevan(boards);
    testsupport::startRunNow(world);
    frames(1);
  }
  ~PowerScene() { world.services().trace = nullptr; }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      w.frames(1);
      collect();
    }
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

  Playermuving& player() { return *world.instance<Playermuving>(); }
  managerdata& data() { return *world.instance<managerdata>(); }
  RunState& run() { return world.context<RunState>(); }
  vq::Vec3 position() { return player().object().position(); }
  bool anim(const char* parameter) { return player().animationPlayer->getBool(parameter); }

  // A pick-up lying `ahead` in front of the character, at its height, in its lane.
  vq::SceneObject& lay(const char* tag, const char* name, float ahead = 3) {
    vq::SceneObject& pickup = world.create(name);
    pickup.setTag(tag);
    pickup.setPosition(position() + vq::Vec3(0, 0, ahead));
    pickup.add<vq::BoxCollider>().setTrigger(true);
    return pickup;
  }
  // Runs until the character has passed z.
  void passZ(float z) {
    for (int i = 0; i < 600 && position().z <= z + 1; ++i) frames(1);
  }
  void take(const char* tag, const char* name = "item") { passZ(lay(tag, name).position().z); }
  // Two short presses 0.1 s apart, as a finger double-taps.
  void doubleTap() {
    vq::Pointer& pointer = world.input().pointer;
    for (int press = 0; press < 2; ++press) {
      pointer.press({540, 960});
      frames(1);
      pointer.lift({540, 960});
      frames(5);
    }
  }

  // The "pickup" events as "tag/name" and the "flight" events as "kind:phase".
  std::vector<std::string> pickups, flights;

  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
  vq::World& world = w.world;

 private:
  void collect() {
    trace.endFrame(world);
    for (std::string line; std::getline(out, line);) {
      const auto parsed = nlohmann::json::parse(line);
      for (const auto& e : parsed["ev"]) {
        if (e["ev"] == "pickup") pickups.push_back(e["tag"].get<std::string>() + "/" + e["name"].get<std::string>());
        if (e["ev"] == "flight") flights.push_back(e["kind"].get<std::string>() + ":" + e["phase"].get<std::string>());
      }
    }
    out.clear();
  }

  std::stringstream out;
  vq::Trace trace{out};
};

bool shown(const vq::ObjectRef& o) {
  return o && o->activeInHierarchy();
}

TEST(PickupCoin, CountsOneAndTwoWithDoubleCoinsAndLeavesASparkleThatGoes) {
  for (const bool x2 : {false, true}) {
    SCOPED_TRACE(x2 ? "double coins" : "plain");
    PowerScene s;
    s.run().x2coin = x2;
    const auto sparkles = [&s] {
      int n = 0;
      s.world.forEachObject([&n](const vq::SceneObject& o) { n += o.name() == "destroicoin" && o.activeSelf(); });
      return n;
    };
    const vq::ObjectRef coin(&s.lay("coin", "makeitemcoin"));
    s.passZ(coin->position().z);
    EXPECT_FALSE(coin) << "a taken coin goes";
    EXPECT_EQ(s.run().coin, x2 ? 2 : 1);
    EXPECT_EQ(s.pickups, std::vector<std::string>{"coin/makeitemcoin"});
    EXPECT_EQ(sparkles(), 1);
    s.seconds(0.5f);
    EXPECT_EQ(sparkles(), 0);
  }
}

TEST(PickupItems, KeysBoxesAndPowersEachDoTheirPart) {
  PowerScene s;
  s.take("key");
  EXPECT_EQ(s.data().getkey(), 1);
  s.take("hopqua");
  EXPECT_TRUE(s.run().box);
  s.take("x2coin");
  EXPECT_TRUE(s.run().x2coin);
  s.take("iteamgiay");
  EXPECT_TRUE(s.run().giay);
  EXPECT_TRUE(s.anim("rungiay"));
  EXPECT_TRUE(shown(s.player().giayleft) && shown(s.player().giayrigh)) << "on the feet of the first-install model";
  EXPECT_EQ(s.player().giayleft->parent(), s.player().tagettranformgiayleftgirl.get());
  s.take("namcham");
  EXPECT_TRUE(s.run().hutcoin);
  EXPECT_EQ(s.run().iklegth, 1);
  EXPECT_TRUE(shown(s.player().magnet1)) << "in the hand of \"nvgirl\"";
  EXPECT_EQ(s.pickups,
            (std::vector<std::string>{"key/item", "hopqua/item", "x2coin/item", "iteamgiay/item", "namcham/item"}));
}

// The selected character shows alone, with the sneakers of its kind on its own feet and
// the magnet in its own hand once they are picked up, and every holder shows the selected
// board.
TEST(Equipment, FitsTheSelectedCharacterAndBoard) {
  struct Case {
    const char* character;
    vq::ObjectRef Playermuving::*sneaker;
    vq::ObjectRef Playermuving::*foot;
    vq::ObjectRef Playermuving::*magnet;
    vq::ObjectRef Playermuving::*holder;
  };
  for (const Case c : {Case{"nvchinh", &Playermuving::giayleft, &Playermuving::tagettranformgiayleft,
                            &Playermuving::magnet, &Playermuving::van},
                       Case{"nvgirl", &Playermuving::giayleft, &Playermuving::tagettranformgiayleftgirl,
                            &Playermuving::magnet1, &Playermuving::vangirl},
                       Case{"nvgau", &Playermuving::santagiayleft, &Playermuving::tagettranformgiayleftgau,
                            &Playermuving::magnet2, &Playermuving::vangau},
                       Case{"santa", &Playermuving::giayleft, &Playermuving::tagettranformgiayleftsanta,
                            &Playermuving::magnet3, &Playermuving::vansanta}}) {
    SCOPED_TRACE(c.character);
    PowerScene s(1);
    Playermuving& p = s.player();
    s.data().Setnowcharacter(c.character);
    s.data().Savevanuser("vantron");
    p.setTranformitem();
    p.loaddatavan();
    EXPECT_EQ(p.playermodol->name(), c.character);
    for (const vq::ObjectRef& model : p.Allplayer) EXPECT_EQ(model->activeSelf(), model.get() == p.playermodol.get());
    EXPECT_EQ((p.*c.sneaker)->parent(), (p.*c.foot).get());
    s.take("iteamgiay");
    EXPECT_TRUE(shown(p.*c.sneaker));
    s.take("namcham");
    EXPECT_TRUE(shown(p.*c.magnet));
    s.take("van");
    ASSERT_TRUE(shown(p.*c.holder));
    for (vq::SceneObject* board : (p.*c.holder)->findChild("vantranform")->children())
      EXPECT_EQ(board->activeInHierarchy(), board->name() == "vantron") << board->name();
  }
}

// The super sneakers' pick-up throws the character up as it is taken during a run, at 5
// under a gravity of 15; out of a run, or met by a coin or by the travelling volume (the
// sensors' tag), it throws nothing.
TEST(SneakerHop, ThrowsTheCharacterUpAsItTakesTheSneakersDuringARun) {
  struct Case {
    const char* what;
    const char* enteredByTag;  // a body of this tag comes into the pick-up; none: the character takes it
    bool running;
    bool thrown;
  };
  for (const Case c : {Case{"taken in a run", nullptr, true, true}, Case{"taken out of a run", nullptr, false, false},
                       Case{"met by a coin", "coin", true, false}, Case{"met by the volume", "sensor", true, false},
                       Case{"met by a train", "ship", true, true}}) {
    SCOPED_TRACE(c.what);
    PowerScene s;
    s.run().isplay = c.running;
    const vq::Vec3 gravityBefore = s.w.physics.gravity();
    // Where the character stands, or far ahead where only the body that comes meets it.
    vq::SceneObject& pickup = s.lay("iteamgiay", "makeitemnhay", c.enteredByTag ? 30.0f : 0.0f);
    addSneakerHop(s.world, pickup);
    if (c.enteredByTag) {
      vq::SceneObject& body = s.world.create("comes");
      body.setTag(c.enteredByTag);
      body.setPosition(pickup.position() + vq::Vec3(0, 0, 3));
      body.add<vq::RigidBody>().useGravity = false;
      body.add<vq::BoxCollider>().setTrigger(true);
      s.frames(2);
      body.setPosition(pickup.position());
    }
    s.frames(3);
    const float rise = s.player().rb->velocity().y;
    if (c.thrown) {
      EXPECT_GT(rise, 3.0f) << "thrown up at 5, a few steps of gravity ago";
      EXPECT_EQ(s.w.physics.gravity(), vq::Vec3(0, -15, 0));
    } else {
      EXPECT_NEAR(rise, 0.0f, 0.5f);
      EXPECT_EQ(s.w.physics.gravity(), gravityBefore);
    }
  }
}

// A board from the pick-up is the one the character mounts; one from the store is spent.
TEST(Hoverboard, MountsFromThePickupOrFromTheStoreOnADoubleTap) {
  struct Case {
    const char* how;
    int stored;
    bool mounted;
    int left;
  };
  for (const Case c : {Case{"pickup", 0, true, 0}, Case{"pickup", 2, true, 2}, Case{"double tap", 2, true, 1},
                       Case{"double tap", 0, false, 0}}) {
    SCOPED_TRACE(std::string(c.how) + " with " + std::to_string(c.stored) + " stored");
    PowerScene s(c.stored);
    const float modelY = s.player().playermodol->localPosition().y;
    if (std::string(c.how) == "pickup") {
      s.take("van");
    } else {
      s.doubleTap();
      s.frames(2);
    }
    EXPECT_EQ(s.run().van, c.mounted);
    EXPECT_EQ(s.anim("van"), c.mounted);
    EXPECT_EQ(shown(s.player().vangirl), c.mounted);
    EXPECT_EQ(s.data().getvan(), c.left);
    if (c.mounted) {
      EXPECT_NEAR(s.player().playermodol->localPosition().y, modelY + 0.3f, 1e-4f);
    }
  }
}

TEST(Hoverboard, ASecondBoardWhileRidingRestartsItAndSpendsNoBoardThatIsNotThere) {
  PowerScene s;
  s.take("van");
  s.seconds(5);
  s.take("van");
  for (int frame = 0; frame < 60; ++frame) {
    s.frames(1);
    ASSERT_TRUE(s.anim("van")) << "off the board at frame " << frame;
  }
  EXPECT_TRUE(s.run().van);
  EXPECT_EQ(s.data().getvan(), 0);
  s.seconds(28);
  EXPECT_TRUE(s.run().van) << "30 s again from the second board";
  s.seconds(2);
  EXPECT_FALSE(s.run().van);
}

TEST(Hoverboard, ACrashItTakesGoesWithTheBoard) {
  PowerScene s;
  s.take("van");
  ASSERT_TRUE(shown(s.player().vangirl));
  vq::SceneObject& face = s.world.create("face");
  face.setTag("die");
  face.setPosition(s.position() + vq::Vec3(0, 0, 2));
  face.add<vq::BoxCollider>().setSize({2, 3, 0.5f});
  s.seconds(0.6f);
  EXPECT_FALSE(s.run().van);
  EXPECT_FALSE(shown(s.player().vangirl));
}

TEST(PowerEnd, EachEndClearsItsFlagAndHidesItsEquipment) {
  PowerScene s(1);
  Playermuving& p = s.player();
  s.take("iteamgiay");
  s.take("namcham");
  s.take("x2coin");
  s.take("van");
  ASSERT_TRUE(s.run().giay && s.run().hutcoin && s.run().x2coin && s.run().van);
  const float boardY = p.playermodol->localPosition().y;

  p.stopanimationitem("giay", "giay");
  EXPECT_FALSE(s.run().giay);
  EXPECT_FALSE(s.anim("rungiay"));
  EXPECT_FALSE(shown(p.giayleft) || shown(p.giayrigh));
  p.stopanimationitem("hutcoin", "hutcoin");
  EXPECT_FALSE(s.run().hutcoin);
  EXPECT_EQ(s.run().iklegth, 0);
  EXPECT_FALSE(shown(p.magnet1));
  p.stopanimationitem("x2coin", "x2coin");
  EXPECT_FALSE(s.run().x2coin);
  p.stopanimationitem("van", "van");
  EXPECT_FALSE(s.run().van);
  EXPECT_FALSE(s.anim("van"));
  EXPECT_FALSE(shown(p.vangirl));
  EXPECT_NEAR(p.playermodol->localPosition().y, boardY - 0.8f, 1e-4f);
  // An end does all its steps again, whether or not its power still runs.
  p.stopanimationitem("van", "van");
  EXPECT_NEAR(p.playermodol->localPosition().y, boardY - 1.6f, 1e-4f);
}

TEST(PowerEnd, TheMagnetEndsWhenItsBarRunsOut) {
  PowerScene s;
  s.take("namcham");
  s.seconds(9.5f);
  EXPECT_TRUE(s.run().hutcoin);
  s.seconds(1);
  EXPECT_FALSE(s.run().hutcoin) << "10 s at upgrade level 0";
  EXPECT_FALSE(shown(s.player().magnet1));
}

TEST(PowerEnd, DeathHidesEveryPowerButKeepsTheFlags) {
  PowerScene s;
  s.take("iteamgiay");
  s.take("namcham");
  s.player().ExitAllItem();
  EXPECT_TRUE(s.run().giay && s.run().hutcoin);
  EXPECT_FALSE(shown(s.player().giayleft) || shown(s.player().magnet1));
  EXPECT_EQ(s.run().iklegth, 0);
}

TEST(Jetpack, RisesFliesLevelAndFallsBackAfterItsLastCoin) {
  PowerScene s;
  Playermuving& p = s.player();
  s.take("bay", "makeitembay");
  ASSERT_TRUE(s.run().baycoin);
  EXPECT_FALSE(p.allowcall);
  EXPECT_TRUE(shown(p.baycao));
  EXPECT_FALSE(p.capsule->enabled() || p.general->enabled()) << "both colliders off on the way up";
  EXPECT_EQ(s.run().iklegth, 1);
  EXPECT_EQ(s.run().iklegth1, 1);
  // A second jetpack during the flight stays where it lies.
  const vq::ObjectRef second(&s.lay("bay", "makeitembay"));
  s.passZ(second->position().z);
  EXPECT_TRUE(second);

  s.seconds(2.2f);
  EXPECT_FLOAT_EQ(s.position().y, 14.9f);
  EXPECT_TRUE(p.capsule->enabled() && p.general->enabled());
  s.seconds(1);
  EXPECT_FLOAT_EQ(s.position().y, 14.9f) << "level at flight height";

  s.take("coin", "coinend");
  EXPECT_EQ(p.rb->mass, 1);
  EXPECT_TRUE(p.rb->useGravity);
  EXPECT_FALSE(shown(p.baycao));
  EXPECT_TRUE(s.run().baycoin) << "flying until it is down";
  s.seconds(1.1f);
  EXPECT_TRUE(p.allowcall);
  s.seconds(2);
  EXPECT_FALSE(s.run().baycoin);
  EXPECT_NEAR(s.position().y, kCharacterStandingY, 0.05f);
  EXPECT_EQ(s.flights, (std::vector<std::string>{"jetpack:up", "jetpack:level", "jetpack:down", "jetpack:end"}));
}

TEST(LongFlight, RunsAtThirtyOnTheWayAndAtFifteenAfter) {
  PowerScene s;
  Playermuving& p = s.player();
  s.take("iteamgiay");
  s.take("bay");
  s.frames(10);
  // A long flight during a jetpack's rise takes over.
  s.take("baycao");
  EXPECT_FALSE(s.run().baycoin);
  EXPECT_TRUE(s.run().baylongcoin);
  EXPECT_FALSE(s.run().giay) << "no sneakers in a long flight";
  EXPECT_EQ(s.run().speedmuving, 30);
  EXPECT_FALSE(p.capsule->enabled());
  EXPECT_TRUE(shown(p.baycaodai) && shown(p.baycaodai1) && shown(p.baycaodai2));
  s.seconds(1);
  EXPECT_FLOAT_EQ(s.position().y, 14.9f);
  EXPECT_TRUE(p.capsule->enabled() && p.general->enabled());

  s.take("coin", "coinendtem2");
  EXPECT_FALSE(s.run().baylongcoin);
  EXPECT_EQ(s.run().speedmuving, 15);
  EXPECT_FALSE(shown(p.baycaodai));
  s.seconds(2.5f);
  EXPECT_NEAR(s.position().y, kCharacterStandingY, 0.05f);
  EXPECT_EQ(s.flights, (std::vector<std::string>{"jetpack:up", "long:up", "long:level", "long:down", "long:end"}));
}

// The whole game: a long flight's trail, laid by the track, grows with the jetpack's level.
TEST(LongFlight, ItsTrailHasMoreCoinsAtHigherJetpackLevels) {
  for (const int level : {0, 2}) {
    SCOPED_TRACE(level);
    vq::MemoryPreferenceStore store;
    store.setInt("hd", 1);
    store.setInt("itemfly", level);
    testsupport::PhysicsWorld w;
    w.world.services().prefs = &store;
    addScenes(w.world);
    w.world.loadSceneNow("mainlv");
    startRunWithoutMenu(w.world);
    ASSERT_TRUE(testsupport::untilStarted(w.world));
    Playermuving& p = *w.world.instance<Playermuving>();
    vq::SceneObject& pickup = w.world.create("makeitembaycao");
    pickup.setTag("baycao");
    pickup.setPosition(p.object().position() + vq::Vec3(0, 0, 2));
    pickup.add<vq::BoxCollider>().setTrigger(true);
    w.frames(20);
    RunState& run = w.world.context<RunState>();
    ASSERT_TRUE(run.baylongcoin);
    for (int i = 0; i < 120 && !p.capsule->enabled(); ++i) w.frames(1);
    // Held at flight height short of the trail, so that it takes none of it while it is laid.
    run.speedmuving = 0;
    w.frames(300);
    int trail = 0;
    w.world.forEachObject([&](const vq::SceneObject& o) {
      trail += o.hasTag("coin") && o.activeInHierarchy() && std::abs(o.position().y - 14.5f) < 0.01f;
    });
    EXPECT_EQ(trail, 150 + 45 * level);
  }
}

}  // namespace
