// The game over: the revive offer's price over the deaths of a run, the revive for keys or
// by a video, the countdown that holds while the not-enough-keys notice is open, the offer
// running out into the results, the count-up, the new-best screen and play again.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "chase/chase.h"
#include "core/Camera.h"
#include "core/Widgets.h"
#include "platform/MemoryPreferenceStore.h"
#include "progress/managerdata.h"
#include "run/run.h"
#include "support/GameOverScene.h"
#include "support/RunStart.h"
#include "support/RunVelquor.h"
#include "ui/NewHighscore.h"
#include "ui/UImanager.h"

namespace {

// A run in progress at time scale 1, with `keys` keys in store and a best score of `best`.
class GameOverScene : public testsupport::GameOverScene {
 public:
  explicit GameOverScene(int keys = 0, int best = 100000) : testsupport::GameOverScene({}) {
    data().savekey(keys);
    data().savemuving(best);
    testsupport::startRunNow(world());
    frames(30);
  }

  static std::string text(const vq::Ref<vq::Label>& ref) { return ref->text; }

  // Dies with this score and these coins, and waits for the offer to open.
  void die(int score = 500, int coins = 10) {
    run().coinmuving = score;
    run().coin = coins;
    player().enterthedie();
    for (int i = 0; i < 30 && !shown(menus().panelseleckey); ++i) frames(1);
    ASSERT_TRUE(shown(menus().panelseleckey)) << "the offer opens";
  }
  // What a revive leaves for the run to go on, which the track's reset does in the game.
  void reviveWith(void (UImanager::*button)()) {
    (menus().*button)();
    frames(2);
    ASSERT_FALSE(shown(menus().panelseleckey)) << "the offer closes on the revive";
    frames(70);
    run().isplay = true;
    frames(30);
  }
  // Lets the offer run out and waits until the results have counted up.
  void runOut() {
    frames(UImanager::kOfferSteps + 10);
    frames(60 + 90);
  }
};

TEST(ReviveOffer, ThePriceClimbsOneTwoEightOverThreeDeathsAndIsPaidInKeys) {
  GameOverScene s(20);
  const int prices[] = {1, 2, 8};
  int keys = 20;
  for (const int price : prices) {
    SCOPED_TRACE(price);
    s.die();
    EXPECT_EQ(s.menus().needkey, price);
    EXPECT_EQ(GameOverScene::text(s.menus().yourkeyneed), std::to_string(price));
    EXPECT_EQ(GameOverScene::text(s.menus().yourkey), std::to_string(keys));
    s.reviveWith(&UImanager::ontheseleckey);
    keys -= price;
    EXPECT_EQ(s.data().getkey(), keys);
    EXPECT_TRUE(s.run().isplay);
  }
  EXPECT_EQ(UImanager::revivePrice(4), 16);
  EXPECT_EQ(UImanager::revivePrice(5), 32);
}

TEST(ReviveOffer, AVideoReviveCostsNoKeysAndRaisesTheNextPrice) {
  GameOverScene s(5);
  s.die();
  // What the advertisement controller calls once a revive video was watched to the end.
  s.reviveWith(&UImanager::ontheselectvideo);
  EXPECT_EQ(s.data().getkey(), 5);
  s.die();
  EXPECT_EQ(GameOverScene::text(s.menus().yourkeyneed), "2");
}

TEST(ReviveOffer, WithoutEnoughKeysTheNoticeHoldsTheCountdownUntilItCloses) {
  GameOverScene s(0);
  s.die();
  s.frames(20);
  s.menus().ontheseleckey();
  s.frames(2);
  ASSERT_TRUE(GameOverScene::shown(s.menus().notinapkey));
  const float ring = s.menus().testmslider->fillAmount;
  s.frames(400);
  EXPECT_EQ(s.menus().testmslider->fillAmount, ring) << "the countdown stands still";
  EXPECT_TRUE(GameOverScene::shown(s.menus().panelseleckey));
  EXPECT_EQ(s.data().getkey(), 0);

  s.menus().Hidenotinnapkey();
  s.frames(10);
  EXPECT_LT(s.menus().testmslider->fillAmount, ring) << "and goes on from where it stood";
  s.runOut();
  EXPECT_TRUE(GameOverScene::shown(s.menus().panellost));
}

TEST(ReviveOffer, TheVideoButtonWithoutAVideoSaysTryAgainLater) {
  GameOverScene s(0);
  s.die();
  EXPECT_FALSE(GameOverScene::shown(s.player().savemevid)) << "no video can be shown";
  EXPECT_TRUE(GameOverScene::shown(s.player().savemekeybtn));
  s.menus().onthevideobutton();
  EXPECT_EQ(GameOverScene::text(s.menus().Information), "Try again later!");
  EXPECT_TRUE(s.menus().Information->object().activeInHierarchy());
}

TEST(Results, TheOfferRunningOutEndsTheRunAndCountsTheScoreAndCoinsUp) {
  GameOverScene s(0);
  s.die(1000, 37);
  const int coinsOwned = s.data().Getcoin();
  EXPECT_EQ(coinsOwned, 37) << "the run's coins are committed at the death";
  // The 200 frames of the offer, then the second before the results count.
  s.frames(UImanager::kOfferSteps - 5);
  EXPECT_TRUE(GameOverScene::shown(s.menus().panelseleckey));
  EXPECT_FALSE(GameOverScene::shown(s.menus().panellost));
  s.frames(10);
  EXPECT_FALSE(GameOverScene::shown(s.menus().panelseleckey));
  ASSERT_TRUE(GameOverScene::shown(s.menus().panellost));
  EXPECT_TRUE(GameOverScene::shown(s.menus().showPlayeronlost)) << "the character stands on the results";
  EXPECT_FALSE(s.run().isplay);
  EXPECT_EQ(s.menus().checkthedie, 0);
  EXPECT_EQ(s.world().instance<Camerafolow>()->object().get<vq::Camera>()->farClip, 3.0f);

  std::vector<std::string> scores, coins;
  for (int i = 0; i < 150; ++i) {
    s.frames(1);
    const std::string score = GameOverScene::text(s.menus().yourcoinmuvingnow);
    const std::string coin = GameOverScene::text(s.menus().yourcoinnow);
    if (score != "0" && (scores.empty() || scores.back() != score)) scores.push_back(score);
    if (coin != "0" && (coins.empty() || coins.back() != coin)) coins.push_back(coin);
  }
  std::vector<std::string> byFifty, byOne;
  for (int i = 1; i <= 20; ++i) byFifty.push_back(std::to_string(50 * i));
  for (int i = 1; i < 20; ++i) byOne.push_back(std::to_string(i));
  byOne.push_back("37");  // the 20th step writes the exact count
  EXPECT_EQ(scores, byFifty);
  EXPECT_EQ(coins, byOne);
  EXPECT_EQ(GameOverScene::text(s.menus().yourcoin), "37");
  EXPECT_TRUE(GameOverScene::shown(s.menus().Playagainshowhide));
  EXPECT_EQ(s.run().coinmuving, 0);
  EXPECT_EQ(s.run().coin, 0);
}

TEST(Results, ANewBestScoreHasItsScreenFirstAndATapLeadsToTheCount) {
  GameOverScene s(0, 100);
  s.die(1000, 37);
  s.runOut();
  ASSERT_TRUE(GameOverScene::shown(s.menus().opennewHideSocore));
  EXPECT_TRUE(GameOverScene::shown(s.menus().newcoinmaxmung));
  EXPECT_EQ(s.menus().newsoccoretxt->text, "1000");
  EXPECT_FALSE(GameOverScene::shown(s.menus().panellost));
  EXPECT_EQ(s.data().getmuving(), 1000);

  s.menus().tabtabcontinued();
  s.frames(1);
  EXPECT_FALSE(GameOverScene::shown(s.menus().opennewHideSocore));
  EXPECT_TRUE(GameOverScene::shown(s.menus().panellost));
  s.frames(60 + 80);
  EXPECT_EQ(GameOverScene::text(s.menus().yourcoinmuvingnow), "1000");
  EXPECT_EQ(GameOverScene::text(s.menus().yourcoinnow), "37");
  EXPECT_EQ(s.store.getInt("canshowrateus", 0), 1) << "the new-best screen counts towards the rate prompt";
}

TEST(PlayAgain, StartsAFreshRunInPlaceWithTheFirstPriceAgain) {
  GameOverScene s(10);
  s.die();
  s.reviveWith(&UImanager::ontheseleckey);
  s.die(800, 12);
  EXPECT_EQ(s.menus().needkey, 2);
  s.runOut();
  ASSERT_TRUE(GameOverScene::shown(s.menus().Playagainshowhide));
  const float diedAtZ = s.player().object().position().z;

  s.menus().playAgain();
  s.menus().playAgain();  // a second press in the same second does nothing more
  s.frames(2);
  EXPECT_TRUE(GameOverScene::shown(s.menus().waitblackscreen));
  s.frames(60);
  EXPECT_FALSE(GameOverScene::shown(s.menus().waitblackscreen));
  EXPECT_FALSE(GameOverScene::shown(s.menus().panellost));
  EXPECT_TRUE(GameOverScene::shown(s.menus().panelcoin));
  EXPECT_TRUE(s.run().isplay);
  EXPECT_EQ(s.run().coin, 0);
  EXPECT_GT(s.world().instance<Camerafolow>()->object().get<vq::Camera>()->farClip, 3.0f);
  s.frames(120);
  EXPECT_TRUE(s.run().isplay);
  EXPECT_GT(s.player().object().position().z, diedAtZ) << "the run goes on from where the last one ended";
  EXPECT_GT(s.run().coinmuving, 0);
  EXPECT_LT(s.run().coinmuving, 2000) << "counted from the restart";

  s.die();
  EXPECT_EQ(s.menus().needkey, 1) << "a fresh run's first revive costs one key";
}

// Play again pressed early: while the score counts up, or on a new best right after the
// tap that leads to the count. Once the next run is on, nothing of the results of the
// one that ended touches it or them.
TEST(PlayAgain, PressedEarlyLeavesTheNextRunToItself) {
  struct Case {
    const char* what;
    int best;
    int framesIntoResults;  // after the results or the tap that leads to them show
  };
  for (const Case& c : {Case{"halfway through the count", 100000, 60 + 36}, Case{"right after the tap", 100, 1}}) {
    SCOPED_TRACE(c.what);
    GameOverScene s(0, c.best);
    s.die(1000, 37);
    s.frames(UImanager::kOfferSteps + 10);
    if (GameOverScene::shown(s.menus().opennewHideSocore)) s.menus().tabtabcontinued();
    ASSERT_TRUE(GameOverScene::shown(s.menus().panellost));
    s.frames(c.framesIntoResults);
    s.menus().playAgain();
    for (int i = 0; i < 120 && !s.run().isplay; ++i) s.frames(1);
    ASSERT_TRUE(s.run().isplay);

    s.run().coin = 3;  // picked up at once
    const std::string score = GameOverScene::text(s.menus().yourcoinmuvingnow);
    const std::string coins = GameOverScene::text(s.menus().yourcoinnow);
    for (int i = 0; i < 150; ++i) {
      s.frames(1);
      ASSERT_EQ(s.run().coin, 3) << "frame " << i << " of the run";
      ASSERT_EQ(GameOverScene::text(s.menus().yourcoinmuvingnow), score) << "frame " << i << " of the run";
      ASSERT_EQ(GameOverScene::text(s.menus().yourcoinnow), coins) << "frame " << i << " of the run";
    }
    EXPECT_GT(s.run().coinmuving, 0);
  }
}

// A death past the first metres: the restart sets the character back, and the score of
// the next run counts from there.
TEST(PlayAgain, TheNextRunsScoreNeverGoesBelowZero) {
  GameOverScene s(0);
  s.frames(60);
  ASSERT_GT(s.player().object().position().z, 15.0f);
  s.die();
  s.runOut();
  s.menus().playAgain();
  int lowest = 0, frames = 0;
  for (; frames < 240 && s.run().coinmuving < 50; ++frames) {
    s.frames(1);
    if (s.run().isplay) lowest = std::min(lowest, s.run().coinmuving);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_LT(frames, 240) << "the score climbs";
}

TEST(GameOver, ThePauseButtonHidesFromTheDeathUntilTheRunGoesOn) {
  GameOverScene s(10);
  // The pause's own scene part is not built here: a stand-in on the in-run display.
  s.menus().BtnPause = &s.world().create("BtnPause", s.menus().panelcoin.get());
  const vq::ObjectRef& pause = s.menus().BtnPause;
  ASSERT_TRUE(GameOverScene::shown(pause));
  s.die();
  EXPECT_FALSE(GameOverScene::shown(pause)) << "over the revive offer";
  s.reviveWith(&UImanager::ontheseleckey);
  EXPECT_TRUE(GameOverScene::shown(pause)) << "the revived run";
  s.die();
  s.runOut();
  EXPECT_FALSE(GameOverScene::shown(pause)) << "on the results";
  s.menus().playAgain();
  s.frames(70);
  EXPECT_TRUE(GameOverScene::shown(pause)) << "the next run";
}

// The models of a menu screen's character that show.
std::vector<std::string> modelsShown(const vq::SceneObject& parent) {
  std::vector<std::string> names;
  for (const vq::SceneObject* model : parent.children())
    if (model->activeSelf()) names.push_back(model->name());
  return names;
}

TEST(GameOver, TheNewBestSignGlidesInWithTheSelectedCharacterWhoThenStandsOnTheResults) {
  GameOverScene s(0, 100);
  s.data().Setnowcharacter("santa");
  NewHighscore& sign = *s.world().instance<NewHighscore>();
  const vq::SceneObject& target = *sign.getnewPosition.get();
  const auto distance = [&] { return glm::distance(sign.object().position(), target.position()); };
  const float before = distance();
  ASSERT_GT(before, NewHighscore::kStopWithin + 0.3f);
  EXPECT_FALSE(sign.object().activeInHierarchy());

  s.die(1000, 37);
  s.runOut();
  ASSERT_TRUE(GameOverScene::shown(s.menus().opennewHideSocore));
  EXPECT_TRUE(sign.object().activeInHierarchy());
  EXPECT_EQ(modelsShown(*s.menus().Lischaracter.get()), std::vector<std::string>{"santa"});
  EXPECT_NEAR(distance(), NewHighscore::kStopWithin, 0.02f) << "glided in, and stopped";
  EXPECT_FALSE(GameOverScene::shown(s.menus().showPlayeronlost));

  s.menus().tabtabcontinued();
  s.frames(1);
  EXPECT_FALSE(sign.object().activeInHierarchy());
  EXPECT_NEAR(distance(), NewHighscore::kStopWithin + NewHighscore::kBack, 0.02f) << "set back for the next one";
  ASSERT_TRUE(GameOverScene::shown(s.menus().showPlayeronlost));
  EXPECT_EQ(modelsShown(*s.menus().showPlayeronlost->findChild("models")), std::vector<std::string>{"santa"});

  s.menus().playAgain();
  s.frames(70);
  EXPECT_FALSE(GameOverScene::shown(s.menus().showPlayeronlost));
}

// Headless, a script presses through the game over as a player would: the run that never
// swipes dies at 10.8 s (2.5 s after --skip-menu's play), the offer runs out, the new-best
// screen is tapped, and play again starts the next run in the same process.
TEST(PlayAgain, AScriptPressesThroughTheGameOverToTheNextRun) {
  testsupport::TempDir dir;
  {
    std::ofstream out(dir / "again.jsonl");
    out << "{\"t\":15.5,\"press\":\"opennewHideSocore\"}\n{\"t\":18.5,\"press\":\"btnplayagain\"}\n";
  }
  const auto run = testsupport::runVelquor("--headless --skip-menu --seed 4 --seconds 23.5 --data-dir " +
                                           (dir / "data").string() + " --script " + (dir / "again.jsonl").string() +
                                           " --trace " + (dir / "trace.jsonl").string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::istringstream in(testsupport::readFile(dir / "trace.jsonl"));
  double diedAt = -1, resetAt = -1, resultsAt = -1, runningAgainAt = -1;
  for (std::string line; std::getline(in, line);) {
    const auto l = nlohmann::json::parse(line);
    const double t = l["t"].get<double>();
    for (const auto& e : l["ev"]) {
      if (e["ev"] == "death" && diedAt < 0) diedAt = t;
      if (e["ev"] == "reset") resetAt = t;
    }
    if (resultsAt < 0 && l["ui"] == nlohmann::json::array({"panellost"})) resultsAt = t;
    if (resultsAt > 0 && runningAgainAt < 0 && l["isplay"].get<bool>()) runningAgainAt = t;
  }
  ASSERT_GT(diedAt, 0);
  EXPECT_GT(resetAt, diedAt + 2.0) << "the offer ran out";
  EXPECT_GT(resultsAt, 15.5);
  EXPECT_GT(runningAgainAt, 18.5) << "the next run, once play again was pressed";
}

}  // namespace
