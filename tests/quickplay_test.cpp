// Playing in the window before the main menu is wired in: a run at once with a hint, and
// after a death the game over's panels lead on to play again; the back key presses the
// pause button.
#include <gtest/gtest.h>

#include "core/Button.h"
#include "core/Widgets.h"
#include "platform/MemoryPreferenceStore.h"
#include "run/Playermuving.h"
#include "run/Quickplay.h"
#include "scene/mainlv.h"
#include "support/PhysicsWorld.h"
#include "ui/BackKey.h"
#include "ui/UImanager.h"

namespace {

class QuickplayTest : public ::testing::Test {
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
  vq::MemoryPreferenceStore store;
  testsupport::PhysicsWorld w{3};
  vq::World& world = w.world;
  bool ranOnce = false;
};

TEST_F(QuickplayTest, AfterADeathTheGameOverLeadsOnAndPlayAgainRunsInTheSameScene) {
  w.frames(60);
  EXPECT_FALSE(running()) << "not before the track has laid its start";
  for (int i = 0; i < 6 * 60 && !running(); ++i) w.frames(1);
  EXPECT_TRUE(running());
  EXPECT_EQ(hint(), Quickplay::kSteerHint);
  ASSERT_TRUE(runUntilDeath());
  const vq::ObjectRef alive = player();
  UImanager& menus = *world.instance<UImanager>();
  w.frames(30);
  EXPECT_TRUE(menus.panelseleckey->activeInHierarchy()) << "the revive offer";

  vq::SceneObject* again = menus.Playagainshowhide->findChild("btnplayagain");
  ASSERT_NE(again, nullptr);
  // The first run of a start beats the best score, 0: its screen comes first.
  vq::SceneObject& newBest = *menus.opennewHideSocore.get();
  for (int i = 0; i < 10 * 60 && !newBest.activeInHierarchy(); ++i) w.frames(1);
  ASSERT_TRUE(newBest.activeInHierarchy());
  newBest.get<vq::Button>()->click();
  for (int i = 0; i < 3 * 60 && !again->activeInHierarchy(); ++i) w.frames(1);
  ASSERT_TRUE(again->activeInHierarchy()) << "the results with play again";
  again->get<vq::Button>()->click();
  for (int i = 0; i < 6 * 60 && !running(); ++i) w.frames(1);
  EXPECT_TRUE(running());
  EXPECT_TRUE(alive) << "a restart in place, not a new scene";
}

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
