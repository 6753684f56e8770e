// Playing in the window before the menus exist: a run at once with a hint, and after a
// death a tap or Enter starts a fresh one; the back key presses the pause button.
#include <gtest/gtest.h>

#include "core/Button.h"
#include "core/Widgets.h"
#include "platform/MemoryPreferenceStore.h"
#include "run/Playermuving.h"
#include "run/Quickplay.h"
#include "scene/mainlv.h"
#include "support/PhysicsWorld.h"
#include "ui/BackKey.h"

namespace {

class QuickplayTest : public ::testing::TestWithParam<const char*> {
 protected:
  QuickplayTest() {
    store.setInt("hd", 1);
    world.services().prefs = &store;
    addScenes(world);
    world.loadSceneNow("mainlv");
    startQuickplay(world);
  }

  bool running() const { return world.context<RunState>().isplay; }
  vq::SceneObject* player() const { return world.find("player"); }
  const std::string& hint() const { return world.find("quickplay")->findChild("hint")->get<vq::Label>()->text; }
  // Runs until the character, left to itself, runs into something.
  bool runUntilDeath() {
    for (int i = 0; i < 60 * 60 && !(ranOnce && !running()); ++i) {
      w.frames(1);
      ranOnce = ranOnce || running();
    }
    return ranOnce && !running();
  }
  void ask() {
    vq::Input& input = world.input();
    if (std::string_view(GetParam()) == "Enter") {
      input.keys.confirm = true;
      w.frames(1);
    } else {
      input.pointer.press({540, 960});
      w.frames(1);
      input.pointer.lift({540, 960});
      w.frames(1);
    }
  }

  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w{3};
  vq::World& world = w.world;
  bool ranOnce = false;
};

TEST_P(QuickplayTest, AfterADeathAskingAgainStartsAFreshRun) {
  w.frames(60);
  EXPECT_FALSE(running()) << "not before the track has laid its start";
  for (int i = 0; i < 6 * 60 && !running(); ++i) w.frames(1);
  EXPECT_TRUE(running());
  EXPECT_EQ(hint(), Quickplay::kSteerHint);
  ASSERT_TRUE(runUntilDeath());
  EXPECT_EQ(hint(), Quickplay::kAgainHint);
  const vq::ObjectRef deadPlayer = player();
  const float deathZ = deadPlayer->position().z;

  ask();
  w.frames(30);
  EXPECT_FALSE(running()) << "too soon after the death: the fall is not skipped";
  EXPECT_TRUE(deadPlayer);

  w.frames(60);
  ask();
  for (int i = 0; i < 6 * 60 && !running(); ++i) w.frames(1);
  EXPECT_TRUE(running());
  EXPECT_FALSE(deadPlayer) << "the scene was loaded again";
  ASSERT_NE(player(), nullptr);
  EXPECT_LT(player()->position().z, deathZ);
  EXPECT_EQ(hint(), Quickplay::kSteerHint);
}

INSTANTIATE_TEST_SUITE_P(EnterOrTap, QuickplayTest, ::testing::Values("Enter", "tap"));

TEST(BackKey, PressesThePauseButtonWhileItIsShown) {
  vq::World world;
  world.create("menus").add<BackKey>();
  vq::SceneObject& pause = world.create(BackKey::kPauseButton);
  int clicks = 0;
  pause.add<vq::Button>().addListener([&clicks] { clicks++; });
  world.input().keys.back = true;
  world.frame(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
  world.frame(1 / 60.0f);
  EXPECT_EQ(clicks, 1) << "one press, one click";
  pause.setActive(false);
  world.input().keys.back = true;
  world.frame(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
