// What the objects on the track do by themselves: the marked last coins of the flights,
// the moving trains, and the travelling volume that wakes coins and clears what the
// character has passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Physics.h"
#include "core/World.h"
#include "platform/MemoryPreferenceStore.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "scene/track.h"
#include "support/PhysicsWorld.h"
#include "track/track.h"

namespace {

// The character standing in the middle lane, with the coin and pick-up templates, the
// travelling volume and the obstacle templates, in a world with physics.
struct PropsTrack {
  // Declared before the world, so it is destroyed after it: the world's services hold a plain
  // pointer to this store.
  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w;
  vq::World& world = w.world;
  // Both pointers stay null until the scene's builder function has run inside loadSceneNow.
  Makesupway* builder = nullptr;
  Playermuving* player = nullptr;

  PropsTrack() {
    world.services().prefs = &store;
    // Set before the scene loads, so the components find it already there when they are created.
    store.setInt("hd", 1);
    world.context<RunState>().speedmuving = 0.0f;
    // The function captures this and fills in builder and player, so a PropsTrack has to stay
    // where it was constructed.
    world.addScene("props", [this](vq::World& wr) {
      wr.create("managerdata").add<managerdata>();
      builder = &wr.create("Makesupway").add<Makesupway>();
      addObstacleTemplates(wr, *builder);
      addCoinTemplates(wr, *builder);
      vq::SceneObject& runner = wr.create("player");
      runner.setPosition({0.0f, 1.0f, 0.0f});
      player = &runner.add<Playermuving>();
    });
    world.loadSceneNow("props");
    frames(2);
  }

  void frames(int n) { w.frames(n); }
  RunState& run() { return world.context<RunState>(); }
  // Sets all three coordinates, so every call also puts the character back in the middle lane at
  // height 1, whatever physics did to it since.
  void placeCharacter(float z) { player->object().setPosition({0.0f, 1.0f, z}); }
  // Half a unit a frame, as a run goes by: the volume behind the character meets all it
  // passes.
  void runTo(float z) {
    // From 0 to 48 this places the character at 0, 0.5 and so on up to 47.5, one frame each. A
    // target at or behind the character skips the loop and is reached in one jump.
    for (float at = player->object().position().z; at < z; at += 0.5f) {
      placeCharacter(at);
      frames(1);
    }
    // The loop stops short of z, so the exact target is set here, with two frames for the contacts
    // there to take effect.
    placeCharacter(z);
    frames(2);
  }
  vq::SceneObject& coinAt(vq::Vec3 at) { return world.instantiate(*builder->makeitemcoin.get(), at, vq::Quat()); }
};

struct FlightEndCase {
  const char* name;
  bool longFlight;
};

TEST(FlightEnds, AMarkedLastCoinEndsItsFlightOncePassedEvenIfNeverTouched) {
  for (const FlightEndCase c : {FlightEndCase{"coinend", false}, FlightEndCase{"coinendtem2", true}}) {
    PropsTrack track;
    track.run().isplay = true;
    track.run().baylongcoin = c.longFlight;
    track.run().baycoin = !c.longFlight;
    // High above the lanes, where the character on the ground never touches it.
    vq::SceneObject& end = track.coinAt({2.5f, 14.5f, 20.0f});
    // The name is the only thing that tells this coin from an ordinary one made from the same
    // template.
    end.setName(c.name);
    track.frames(2);
    ASSERT_TRUE(end.isAlive());
    // Checked beforehand, so that finding it true later can only come from passing the coin.
    EXPECT_FALSE(track.player->delayleftright);
    track.placeCharacter(21.0f);
    track.frames(2);
    EXPECT_FALSE(end.isAlive()) << c.name;
    EXPECT_TRUE(track.player->delayleftright) << c.name << ": the flight's end ran";
    if (c.longFlight) {
      EXPECT_FALSE(track.run().baylongcoin);
    }
  }
}

TEST(MovingTrains, StartAtOnceWhenLaidWithin50OfTheCharacter) {
  struct Case {
    float anchorZ;
    bool drives;
  };
  // The character stands at z 0, so 49 and 51 lie on either side of the limit. The distance is
  // signed: a train 70 behind still drives, as -70 is below 50.
  for (const Case c : {Case{40.0f, true}, Case{49.0f, true}, Case{51.0f, false}, Case{-70.0f, true}}) {
    PropsTrack track;
    track.run().isplay = true;
    track.run().speedmuving = 15.0f;
    vq::SceneObject& train =
        track.world.instantiate(*track.builder->makeemtyshipdiemuving.get(), {0.0f, 1.6f, c.anchorZ}, vq::Quat());
    const float characterZ = track.player->object().position().z;
    track.frames(3);
    // Only this child drives; the train's root stays where it was laid and serves as the anchor.
    const float body = train.findChild("tauchetdi")->position().z;
    if (c.drives) {
      EXPECT_LT(body, c.anchorZ - 0.2f) << "anchor " << c.anchorZ << " with the character at " << characterZ;
    } else {
      EXPECT_EQ(body, c.anchorZ) << "anchor " << c.anchorZ;
    }
  }
}

TEST(MovingTrains, GoBackOnTheAnchorOncePassedOrRunAway) {
  PropsTrack track;
  // Without the volume, which hides a passed obstacle.
  track.world.instance<goodCPU>()->GetStartrotay(false);
  track.run().isplay = true;
  track.run().speedmuving = 15.0f;
  // Puts the character back at 0 so that a train laid at 40 is within 50 and starts. The check
  // below 39 proves it has left its anchor; otherwise a later return to 40 would prove nothing.
  const auto drivenTrain = [&] {
    track.placeCharacter(0.0f);
    vq::SceneObject& train =
        track.world.instantiate(*track.builder->makeemtyshipdiemuving.get(), {0, 1.6f, 40}, vq::Quat());
    track.frames(30);
    EXPECT_LT(train.findChild("tauchetdi")->position().z, 39.0f);
    return &train;
  };
  vq::SceneObject* passed = drivenTrain();
  // 119 is 79 past the anchor at 40, in the middle of the 78 to 80 range.
  track.placeCharacter(119.0f);
  track.frames(1);
  EXPECT_EQ(passed->findChild("tauchetdi")->position().z, 40.0f) << "78 to 80 past the anchor";

  vq::SceneObject* runaway = drivenTrain();
  const vq::SceneObject& body = *runaway->findChild("tauchetdi");
  float farthest = 0.0f;
  bool snappedBack = false;
  for (int frame = 0; frame < 300; ++frame) {
    const float before = body.position().z;
    track.frames(1);
    farthest = std::max(farthest, 40.0f - body.position().z);
    // A driving train only loses z, so any gain between two frames is the jump back to the anchor.
    snappedBack = snappedBack || body.position().z > before;
  }
  EXPECT_TRUE(snappedBack);
  // The spare half unit allows for the step that carries the train across the limit, at z -5.
  EXPECT_LT(farthest, 45.5f) << "back on the anchor once more than 45 from it";
}

TEST(TravellingVolume, RemovesCoinsAndPickupsOnceBehindAndNoSooner) {
  PropsTrack track;
  track.run().isplay = true;
  // Held as references that turn false once their object is gone, which is what the checks below
  // read.
  const vq::ObjectRef coin = &track.coinAt({-2.5f, 0.5f, 30.0f});
  const vq::ObjectRef token = &track.world.instantiate(*track.builder->makeitemx2coin.get(), {0, 0.7f, 30}, vq::Quat());
  const vq::ObjectRef key = &track.world.instantiate(*track.builder->makeitemkey.get(), {2.5f, 0.7f, 30}, vq::Quat());
  track.frames(3);
  EXPECT_TRUE(coin->findChild("Coincon")->activeInHierarchy()) << "shown as soon as laid";
  track.runTo(48.0f);
  EXPECT_TRUE(coin && token && key) << "18 behind the character";
  // Now 30 behind the character, so removal has to happen somewhere between 18 and 30 behind.
  track.runTo(60.0f);
  EXPECT_FALSE(coin);
  EXPECT_FALSE(token);
  EXPECT_FALSE(key);
}

TEST(TravellingVolume, HidesPassedObstaclesBeyondZ30ButNotTheKeptScenery) {
  PropsTrack track;
  track.run().isplay = true;
  const auto obstacle = [&](float z, vq::SceneObject* parent) -> vq::SceneObject& {
    return track.world.instantiate(*track.builder->makeembars_smore.get(), {0, 0.5f, z}, vq::Quat(), parent);
  };
  vq::SceneObject& early = obstacle(5.0f, nullptr);
  vq::SceneObject& passed = obstacle(40.0f, nullptr);
  // Its obstacle lies at the same z as the passed one, so the parent is the only difference
  // between the two.
  vq::SceneObject& tutorial = track.world.create("maphd");
  obstacle(40.0f, &tutorial);
  track.frames(3);
  track.runTo(80.0f);
  EXPECT_TRUE(early.activeSelf()) << "left behind while the character was at z 30 or less";
  EXPECT_FALSE(passed.activeSelf());
  EXPECT_TRUE(tutorial.activeSelf());
}

}  // namespace
