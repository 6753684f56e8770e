/*
 * Checks the two ways a world hands out shared objects by type. A context value is created on
 * first request and lives as long as its world, across scene loads. An instance is the live
 * component of a type: it is found from before the first onCreate until the end of the frame in
 * which it is destroyed, and templates do not count. Both are kept per world.
 */
#include <gtest/gtest.h>

#include "core/World.h"

namespace {

// Adds one to the outside counter when destroyed, if one has been set, so the test can see the
// moment after the world is gone.
struct Score {
  int points = 0;
  int* destroyed = nullptr;
  ~Score() {
    if (destroyed) ++*destroyed;
  }
};

struct Lives {
  int left = 3;
};

TEST(WorldContext, KeptAcrossSceneLoadsAndFreshInANewWorld) {
  int destroyed = 0;
  {
    vq::World world;
    world.addScene("s", [](vq::World& w) { w.context<Score>().points += 1; });
    world.loadSceneNow("s");
    Score& score = world.context<Score>();
    score.destroyed = &destroyed;
    EXPECT_EQ(score.points, 1);
    EXPECT_EQ(world.context<Lives>().left, 3) << "each type has its own value";

    world.loadSceneNow("s");
    // Takes effect during the next frame, unlike loadSceneNow. That makes three loads, each adding
    // a point to the same value.
    world.loadScene("s");
    world.frame(0.016f);
    EXPECT_EQ(&world.context<Score>(), &score);
    EXPECT_EQ(score.points, 3);
    EXPECT_EQ(destroyed, 0);

    vq::World other;
    EXPECT_EQ(other.context<Score>().points, 0);
  }
  EXPECT_EQ(destroyed, 1) << "gone with its world";
}

class Chaser : public vq::ComponentOf<Chaser>, public vq::LiveInstance<Chaser> {};

// Looks the chaser up from its own onCreate, and again when destroyed.
struct Runner : vq::ComponentOf<Runner>, vq::LiveInstance<Runner> {
  Chaser* seenAtCreate = nullptr;
  Chaser** seenAtDestroy = nullptr;
  void onCreate() override { seenAtCreate = world().instance<Chaser>(); }
  // Writes through the pointer unchecked, so the scene has to set it before the runner can be
  // destroyed.
  void onDestroy() override { *seenAtDestroy = world().instance<Chaser>(); }
};

TEST(WorldInstance, RegisteredBeforeAnyOnCreateAndGoneWhenDestroyed) {
  vq::World world;
  EXPECT_EQ(world.instance<Chaser>(), nullptr);
  Runner* runner = nullptr;
  Chaser* chaser = nullptr;
  // A marker that is never dereferenced: it tells a lookup that found nothing from an onDestroy
  // that never ran.
  Chaser* seenAtDestroy = reinterpret_cast<Chaser*>(1);
  world.addScene("s", [&](vq::World& w) {
    // The runner comes first; the chaser it looks for is made after it.
    runner = &w.create("runner").add<Runner>();
    runner->seenAtDestroy = &seenAtDestroy;
    chaser = &w.create("chaser").add<Chaser>();
  });
  world.loadSceneNow("s");
  EXPECT_EQ(runner->seenAtCreate, chaser);
  EXPECT_EQ(world.instance<Runner>(), runner);

  world.destroy(chaser->object());
  EXPECT_EQ(world.instance<Chaser>(), chaser) << "until the end of the frame";
  world.frame(0.016f);
  EXPECT_EQ(world.instance<Chaser>(), nullptr);

  world.loadSceneNow("s");
  EXPECT_EQ(seenAtDestroy, nullptr) << "the old runner went after the old chaser";
  EXPECT_EQ(world.instance<Runner>(), runner);
  EXPECT_EQ(runner->seenAtCreate, chaser);
}

TEST(WorldInstance, TemplatesAreNotLiveAndEveryCopyIs) {
  vq::World world;
  vq::SceneObject& original = world.createTemplate("chaser");
  original.add<Chaser>();
  EXPECT_EQ(world.instance<Chaser>(), nullptr);

  vq::SceneObject& first = world.instantiate(original, {}, {});
  EXPECT_EQ(world.instance<Chaser>(), first.get<Chaser>());
  world.destroy(first);
  world.frame(0.016f);
  EXPECT_EQ(world.instance<Chaser>(), nullptr);

  // A destroyed copy is reused for the next one, and is live again.
  vq::SceneObject& second = world.instantiate(original, {}, {});
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(world.instance<Chaser>(), second.get<Chaser>());

  // The newest copy is the live one; destroying an older one leaves it.
  vq::SceneObject& third = world.instantiate(original, {}, {});
  world.destroy(second);
  world.frame(0.016f);
  EXPECT_EQ(world.instance<Chaser>(), third.get<Chaser>());
}

}  // namespace
