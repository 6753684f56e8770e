// The in-run display with the character: how long each power's bar runs and how its end
// ends the power, a second pick-up restarting a bar, a long flight taking the character
// off its board.
#include <gtest/gtest.h>

#include <string>

#include "core/Animator.h"
#include "support/HudScene.h"

namespace {

using Power = UImanager::Power;
using testsupport::HudScene;

struct Duration {
  Power power;
  int level;  // of every power in the store
  float seconds;
};

TEST(HudTimers, APowerLastsTenSecondsAndThreeMorePerUpgradeLevelTheBoardThirty) {
  // Ten seconds plus three per level: hutcoin at level 3 gives 10 + 9 = 19, and x2coin at 5 gives
  // 25. The van row keeps its 30 although the other powers are saved at level 5.
  const Duration cases[] = {
      {Power::hutcoin, 0, 10}, {Power::hutcoin, 3, 19}, {Power::x2coin, 5, 25},
      {Power::giay, 1, 13},    {Power::van, 5, 30},
  };
  for (const Duration& c : cases) {
    SCOPED_TRACE(std::string(UImanager::flagName(c.power)) + " at level " + std::to_string(c.level));
    HudScene scene([&](managerdata& data) {
      data.SaveDataItemMagnet(c.level);
      data.SaveDataItemX2(c.level);
      data.SaveDataItemGiay(c.level);
      data.savevan(1);
    });
    scene.start(c.power);
    EXPECT_TRUE(scene.flag(c.power));
    EXPECT_TRUE(scene.barShows(c.power));
    EXPECT_NEAR(scene.menus().secondsLeft(c.power), c.seconds, 0.05f);

    scene.seconds(c.seconds / 2);
    EXPECT_NEAR(scene.menus().secondsLeft(c.power), c.seconds / 2, 0.15f);
    // Stops 0.1 s short of the end, and the next step goes 0.1 s past it. For 19 s the checks fall
    // at 18.9 and 19.1.
    scene.seconds(c.seconds / 2 - 0.1f);
    EXPECT_TRUE(scene.flag(c.power)) << "ended early";
    EXPECT_TRUE(scene.barShows(c.power));
    scene.seconds(0.2f);
    EXPECT_FALSE(scene.flag(c.power)) << "the bar's end ends the power";
    EXPECT_FALSE(scene.barShows(c.power));
    // A negative value means that no bar is running.
    EXPECT_LT(scene.menus().secondsLeft(c.power), 0.0f);
  }
}

TEST(HudTimers, TheLongFlightsBarHoldsFullThreeSecondsBeforeTheDescent) {
  HudScene scene([](managerdata& data) { data.SaveDataItemFly(2); });
  scene.start(Power::baylongcoin);
  // Level 2 gives 10 + 2 * 3 = 16 seconds, and the hold before the descent adds 3.
  EXPECT_NEAR(scene.menus().secondsLeft(Power::baylongcoin), 16.0f + 3.0f, 0.05f);
  // Just past the 16 seconds, inside the hold: 19 - 16.1 leaves 2.9.
  scene.seconds(16.1f);
  EXPECT_TRUE(scene.run().baylongcoin);
  EXPECT_NEAR(scene.menus().secondsLeft(Power::baylongcoin), 2.9f, 0.05f);
  scene.seconds(2.8f);
  EXPECT_TRUE(scene.run().baylongcoin);
  EXPECT_TRUE(scene.barShows(Power::baylongcoin));
  scene.seconds(0.2f);
  EXPECT_FALSE(scene.run().baylongcoin) << "the descent clears the flight";
  EXPECT_FALSE(scene.barShows(Power::baylongcoin));
}

TEST(HudTimers, ASecondPickUpGivesTheFullTimeAgainFromTheRestart) {
  HudScene scene;
  scene.start(Power::hutcoin);
  scene.seconds(5);
  scene.start(Power::hutcoin);
  // The old bar closes at its next tick and ends the magnet for the 0.2 s of the restart.
  scene.seconds(0.15f);
  EXPECT_FALSE(scene.run().hutcoin);
  EXPECT_EQ(scene.run().iklegth, 0.0f);
  scene.seconds(0.1f);
  EXPECT_TRUE(scene.run().hutcoin);
  EXPECT_EQ(scene.run().iklegth, 1.0f) << "the magnet is in the hand again";
  EXPECT_TRUE(scene.barShows(Power::hutcoin));
  EXPECT_NEAR(scene.menus().secondsLeft(Power::hutcoin), 10.0f, 0.15f);
  // This reaches 14.95 s, long after the first pick-up's ten seconds but only about 9.75 s after
  // the restart near 5.2 s. The 0.3 s that follow cross the new end.
  scene.seconds(9.7f);
  EXPECT_TRUE(scene.run().hutcoin) << "counted from the restart, not from the first pick-up";
  scene.seconds(0.3f);
  EXPECT_FALSE(scene.run().hutcoin);
  EXPECT_FALSE(scene.barShows(Power::hutcoin));
}

TEST(HudTimers, ASecondBoardKeepsTheCharacterOnABoardAndRestartsItsThirtySeconds) {
  HudScene scene([](managerdata& data) { data.savevan(3); });
  Playermuving& player = *scene.world().instance<Playermuving>();
  player.startRoutine(player.delayfordestroiitemmain());
  scene.seconds(10);
  player.startRoutine(player.delayfordestroiitemmain());
  // Checked frame by frame across the restart, since a drop of a single frame would be missed by
  // one check at the end.
  for (int frame = 0; frame < 20; ++frame) {
    scene.frames(1);
    ASSERT_TRUE(player.animationPlayer->getBool("van")) << "off the board at frame " << frame;
  }
  EXPECT_TRUE(scene.run().van);
  // Twenty frames at 60 a second are about 0.33 s; less the 0.2 s of the restart, the new bar has
  // run for 0.13 s.
  EXPECT_NEAR(scene.menus().secondsLeft(Power::van), 30.0f - 0.13f, 0.1f);
  EXPECT_EQ(scene.data().getvan(), 0) << "the restart mounts a board again";
  // Brings the new bar to about 29.63 s, and the half second after it to 30.13 s.
  scene.seconds(29.5f);
  EXPECT_TRUE(scene.run().van);
  scene.seconds(0.5f);
  EXPECT_FALSE(scene.run().van);
  EXPECT_FALSE(player.animationPlayer->getBool("van"));
}
TEST(HudTimers, ALongFlightTakesTheCharacterOffItsBoard) {
  HudScene scene;
  scene.start(Power::van);
  scene.seconds(2);
  scene.start(Power::baylongcoin);
  // The flight hides the board's bar straight away, while the flag is checked only after 0.15 s,
  // which gives the bar time to tick and end the power.
  EXPECT_FALSE(scene.barShows(Power::van));
  scene.seconds(0.15f);
  EXPECT_FALSE(scene.run().van);
  EXPECT_LT(scene.menus().secondsLeft(Power::van), 0.0f);
}

}  // namespace
