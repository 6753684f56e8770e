/*
 * Runs a vq::World through hand-driven frames and checks what its objects receive and in which
 * order. Recorder components append each callback to the shared list calls, and the tests compare
 * that list with an exact expected sequence, so an extra, missing or reordered call fails. Many
 * tests clear the list after setup so that only the step under test is compared. The last two
 * tests need no recorder: they check frame timing and the random generator by their numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Button.h"
#include "core/World.h"

namespace {

// Global because the components the world creates have no link to the fixture. It outlives each
// test, so SetUp must empty it.
std::vector<std::string> calls;

// Writes every lifecycle call it gets as "name.callback".
class Recorder : public vq::ComponentOf<Recorder> {
 public:
  std::string id;
  explicit Recorder(std::string name = "") : id(std::move(name)) {}
  void onCreate() override { calls.push_back(id + ".create"); }
  void onEnable() override { calls.push_back(id + ".enable"); }
  void onStart() override { calls.push_back(id + ".start"); }
  void onFrame() override {
    calls.push_back(id + ".frame");
    if (spawnOnFirstFrame) {
      // Cleared before spawning, so one recorder spawns one object however many frames follow.
      spawnOnFirstFrame = false;
      world().create("spawned").add<Recorder>("spawned");
    }
  }
  void onDisable() override { calls.push_back(id + ".disable"); }
  void onDestroy() override { calls.push_back(id + ".destroy"); }
  void onAppPause(bool paused) override { calls.push_back(id + (paused ? ".pause" : ".resume")); }
  void Poke() { calls.push_back(id + ".Poke"); }
  std::span<const vq::Operation> operations() const override {
    // Static storage keeps the table alive after the returned span leaves this function.
    static constexpr vq::Operation ops[] = {vq::operation<&Recorder::Poke>("Poke")};
    return ops;
  }
  bool spawnOnFirstFrame = false;
};

// Kept across scene loads, with a static the reload must not reset.
struct Counter : vq::ComponentOf<Counter> {
  // Shared by all instances and by every test in the process, so a test that reads it must first
  // set it to zero.
  static inline int created = 0;
  void onCreate() override { created++; }
};

struct WorldTest : ::testing::Test {
  vq::World world;
  void SetUp() override { calls.clear(); }
};

using Calls = std::vector<std::string>;

TEST_F(WorldTest, LifecycleRunsCreateEnableStartThenFrames) {
  world.addScene("s", [](vq::World& w) {
    w.create("a").add<Recorder>("a");
    w.create("b").add<Recorder>("b");
  });
  world.loadSceneNow("s");
  // Creation waits until the whole scene is built, then runs object by object.
  EXPECT_EQ(calls, (Calls{"a.create", "a.enable", "b.create", "b.enable"}));
  calls.clear();
  world.frame(1 / 60.0f);
  EXPECT_EQ(calls, (Calls{"a.start", "b.start", "a.frame", "b.frame"}));
}

// The new object gets create and enable inside the running frame but no start or frame update.
// Those come in the next frame, where its start precedes even the older object's update.
TEST_F(WorldTest, ObjectMadeMidFrameStartsBeforeItsFirstFrameUpdate) {
  world.create("a").add<Recorder>("a").spawnOnFirstFrame = true;
  world.frame(1 / 60.0f);
  EXPECT_EQ(calls, (Calls{"a.create", "a.enable", "a.start", "a.frame", "spawned.create", "spawned.enable"}));
  calls.clear();
  world.frame(1 / 60.0f);
  EXPECT_EQ(calls, (Calls{"spawned.start", "a.frame", "spawned.frame"}));
}

TEST_F(WorldTest, DestructionWaitsForTheEndOfTheFrame) {
  vq::SceneObject& a = world.create("a");
  a.add<Recorder>("a");
  vq::SceneObject& child = world.create("child", &a);
  child.add<Recorder>("child");
  world.frame(1 / 60.0f);
  // The reference is taken while the object lives, because after the next frame the plain
  // reference a must not be used to ask whether it still exists.
  const vq::ObjectRef ref(&a);
  calls.clear();
  world.destroy(a);
  EXPECT_TRUE(a.isAlive());
  EXPECT_EQ(world.find("child"), &child);
  world.frame(1 / 60.0f);
  // Both objects still get their update in the frame that removes them. Then every disable runs
  // before the first destroy, parent before child in each pass.
  EXPECT_EQ(calls, (Calls{"a.frame", "child.frame", "a.disable", "child.disable", "a.destroy", "child.destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.find("a"), nullptr);
  EXPECT_EQ(world.find("child"), nullptr);
}

TEST_F(WorldTest, DeactivationReachesChildrenAndReactivationDoesNotRestart) {
  vq::SceneObject& a = world.create("a");
  vq::SceneObject& child = world.create("child", &a);
  child.add<Recorder>("child");
  world.frame(1 / 60.0f);
  calls.clear();
  a.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  world.frame(1 / 60.0f);
  a.setActive(true);
  world.frame(1 / 60.0f);
  // The frame run while the parent was inactive adds nothing, and there is no second child.start,
  // since start runs once per component and not once per activation.
  EXPECT_EQ(calls, (Calls{"child.disable", "child.enable", "child.frame"}));
  EXPECT_EQ(world.find("child"), &child);
}

TEST_F(WorldTest, ObjectCreatedInactiveIsCreatedWhenFirstActivated) {
  vq::SceneObject& a = world.create("a");
  // Must come before add, so that the component joins an object that is already inactive and its
  // create is held back.
  a.setActive(false);
  a.add<Recorder>("a");
  EXPECT_TRUE(calls.empty());
  a.setActive(true);
  EXPECT_EQ(calls, (Calls{"a.create", "a.enable"}));
}

TEST_F(WorldTest, DisabledComponentGetsNoFrames) {
  Recorder& r = world.create("a").add<Recorder>("a");
  world.frame(1 / 60.0f);
  r.setEnabled(false);
  world.frame(1 / 60.0f);
  r.setEnabled(true);
  world.frame(1 / 60.0f);
  EXPECT_EQ(calls, (Calls{"a.create", "a.enable", "a.start", "a.frame", "a.disable", "a.enable", "a.frame"}));
}

TEST_F(WorldTest, SceneLoadKeepsSurvivorsAndStatics) {
  Counter::created = 0;
  world.addScene("level", [](vq::World& w) {
    w.create("scenery");
    // The builder runs again on every load. Without this check the second load would add another
    // keeper beside the survivor, and Counter::created would reach 2.
    if (!w.find("keeper")) {
      vq::SceneObject& k = w.create("keeper");
      k.add<Counter>();
      k.keepAcrossLoads();
    }
  });
  world.loadSceneNow("level");
  vq::SceneObject* keeper = world.find("keeper");
  vq::SceneObject* scenery = world.find("scenery");
  ASSERT_TRUE(keeper && scenery);
  const vq::ObjectRef oldScenery(scenery);
  world.loadScene("level");
  EXPECT_EQ(world.find("scenery"), scenery) << "the load waits for the end of the frame";
  world.frame(1 / 60.0f);
  // Checked through the reference because the builder makes a new object of the same name, so
  // finding "scenery" alone would not prove that the old one went.
  EXPECT_FALSE(oldScenery);
  EXPECT_EQ(world.find("keeper"), keeper);
  ASSERT_NE(world.find("scenery"), nullptr);
  EXPECT_EQ(Counter::created, 1);
  EXPECT_EQ(world.sceneName(), "level");
}

TEST_F(WorldTest, TemplatesAreOutsideTheSceneAndCopiesComeWhole) {
  vq::SceneObject& coin = world.createTemplate("coin");
  coin.setTag("coin");
  coin.add<Recorder>("coin");
  vq::SceneObject& sparkle = world.create("sparkle", &coin);
  sparkle.setLocalPosition({0, 1, 0});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(world.find("coin"), nullptr);

  vq::SceneObject& copy = world.instantiate(coin, {2.5f, 0.5f, 40}, vq::Quat(1, 0, 0, 0));
  EXPECT_EQ(calls, (Calls{"coin.create", "coin.enable"}));
  EXPECT_EQ(world.find("coin"), &copy);
  EXPECT_EQ(copy.tag(), "coin");
  ASSERT_NE(copy.findChild("sparkle"), nullptr);
  // The child keeps its local offset under the placed copy: 0.5 + 1 gives y = 1.5, while x and z
  // come from the copy.
  EXPECT_EQ(copy.findChild("sparkle")->position(), vq::Vec3(2.5f, 1.5f, 40));
  EXPECT_TRUE(coin.isTemplate());
  EXPECT_FALSE(copy.isTemplate());
}

TEST_F(WorldTest, DestroyedCopiesAreReusedAsNewObjects) {
  vq::SceneObject& coin = world.createTemplate("coin");
  coin.add<Recorder>("coin");
  vq::SceneObject& first = world.instantiate(coin, {0, 0, 10}, vq::Quat(1, 0, 0, 0));
  first.setTag("picked");
  const vq::ObjectRef firstRef(&first);
  world.frame(1 / 60.0f);
  world.destroy(first);
  world.frame(1 / 60.0f);
  calls.clear();

  vq::SceneObject& second = world.instantiate(coin, {0, 0, 20}, vq::Quat(1, 0, 0, 0));
  EXPECT_EQ(&second, &first) << "the destroyed copy is reused";
  EXPECT_FALSE(firstRef) << "but old references do not see the new coin";
  // The tag "picked" set on the first copy must not leak into the second. The template has no tag
  // of its own, so the default returns.
  EXPECT_EQ(second.tag(), "Untagged");
  EXPECT_EQ(second.position(), vq::Vec3(0, 0, 20));
  world.frame(1 / 60.0f);
  EXPECT_EQ(calls, (Calls{"coin.create", "coin.enable", "coin.start", "coin.frame"}));
}

TEST_F(WorldTest, OperationsAndButtonsCallByName) {
  vq::SceneObject& a = world.create("a");
  Recorder& r = a.add<Recorder>("a");
  vq::Button& button = world.create("play").add<vq::Button>();
  button.addListener(r, "Poke");
  // An unknown name is accepted here and has no effect on click, so the list holds just the one
  // Poke.
  button.addListener(r, "Nothing");
  calls.clear();
  button.click();
  EXPECT_EQ(calls, (Calls{"a.Poke"}));
  EXPECT_FALSE(r.invoke("Nothing"));
  button.interactable = false;
  button.click();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(WorldTest, AppPauseReachesStartedComponents) {
  world.create("a").add<Recorder>("a");
  // Lets the component start before the pause is sent.
  world.frame(1 / 60.0f);
  calls.clear();
  world.notifyAppPause(true);
  world.notifyAppPause(false);
  EXPECT_EQ(calls, (Calls{"a.pause", "a.resume"}));
}

TEST(TimeTest, FrameTimeIsClampedAndScaledAndStepsAreFixed) {
  vq::World world;
  world.time().setTimeScale(0.5f);
  world.frame(2.0f);
  EXPECT_FLOAT_EQ(world.time().unscaledDt(), 2.0f);
  // The 2 s frame is cut to 1/3 s and then halved by the time scale, giving about 0.1667 s, while
  // unscaledDt keeps the full 2 s.
  EXPECT_FLOAT_EQ(world.time().dt(), 0.5f / 3.0f);
  EXPECT_EQ(world.time().physicsStepCount(), 8);  // 0.1667 s of game time in 0.02 s steps
  for (int i = 0; i < 60; ++i) world.frame(1 / 60.0f);
  EXPECT_NEAR(world.time().gameTime(), 0.5 / 3 + 0.5, 1e-5);
  // The time left over from one frame carries into the next. Sixty frames at half speed add 0.5 s,
  // so 0.6667 s in total holds 33 whole steps of 0.02 s. Dropping the remainder would give none
  // for these frames, each only 0.0083 s long.
  EXPECT_EQ(world.time().physicsStepCount(), 33);
  EXPECT_EQ(world.time().frameCount(), 61);
}

TEST(RandomTest, RangesKeepTheirEndsAndSeedsReplay) {
  vq::Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 10000; ++i) {
    const int n = a.range(0, 3);
    // Both generators must make the same draws in the same order, so every call on a is paired
    // with one on b.
    ASSERT_EQ(n, b.range(0, 3));
    ASSERT_GE(n, 0);
    // The integer range excludes its upper end, so 2 is the highest value, whereas the float range
    // below may return 1.0.
    ASSERT_LT(n, 3);
    const float f = a.range(-1.0f, 1.0f);
    ASSERT_EQ(f, b.range(-1.0f, 1.0f));
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    sawLow |= n == 0;
    sawHigh |= n == 2;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range returns its low end.
  EXPECT_EQ(a.range(5, 5), 5);
  vq::Random c(43);
  EXPECT_NE(vq::Random(42).next(), c.next());
}

}  // namespace
