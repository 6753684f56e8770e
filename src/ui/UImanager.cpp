/*
 * Drives the in-run display frame by frame: the score and coin labels, the frame-rate readout and
 * the gradual speed-up of the game. The numbers come from the world's RunState, and each label is
 * paired with the value it last showed, so text is rebuilt only on a change. While a run is in
 * play, onFrame also compares the score with a doubling threshold and raises the world's time
 * scale when it is passed. The operations table gives the controller's actions names by which they
 * can be called.
 */
#include "ui/UImanager.h"

#include <cmath>
#include <string>

#include "core/PreferenceStore.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "progress/progress.h"
#include "run/run.h"
#include "track/track.h"
#include "ui/CounterText.h"
#include "ui/UiBoxEffct.h"

namespace {
// The share of the gap to the newest frame time that is closed each frame. With a smoothed time of
// 0.020 s and a frame of 0.030 s the result is 0.021 s, so the readout goes from 50 to 48.
constexpr float kFpsSmoothing = 0.1f;
}  // namespace

void UImanager::onStart() {
  if (vq::SceneObject* button = btnitemfly.get()) button->setActive(false);
  // The shown values start at -1, so this first call writes the labels even when the counters are
  // 0.
  Geetcoin();
  // The box's confetti is first shown in the middle of a game: its copies are made now.
  if (UiBoxEffct* confetti = boxconfetti.get()) confetti->fillPool();
  sceneStart();
}

void UImanager::onFrame() {
  vq::Time& time = world().time();
  const float dt = time.dt();
  // The turn is scaled by the frame's time, so the speed does not depend on the frame rate: 90
  // degrees per second over 0.02 s is 1.8 degrees.
  if (vq::SceneObject* play = btnplay.get(); play && play->activeInHierarchy())
    if (vq::SceneObject* bg = rewardbg.get())
      bg->setLocalEulerAngles(bg->localEulerAngles() + vq::Vec3(0, 0, rewardbgRotatespeed * dt));

  RunState& run = world().context<RunState>();
  // The game-over panel is hidden again on every frame in which this holds, so isplay must be
  // false before that panel can stay up.
  if (world().instance<Playermuving>() && run.isplay) {
    if (vq::SceneObject* lost = panellost.get()) lost->setActive(false);
    Geetcoin();
    // Not while paused: the pause keeps the time scale the run comes back to.
    float scale = time.timeScale();
    // At scale 0 the test stops before speedUp, so the threshold is not doubled either. speedUp
    // changes a local copy of the scale, which is written back only after a step; the threshold is
    // changed in RunState directly.
    if (scale > 0 && speedUp(scale, run.coinforuplv, run.coinmuving)) time.setTimeScale(scale);
  }

  // Unscaled time keeps the readout true to real frames when the game is sped up or paused.
  deltaTime += (time.unscaledDt() - deltaTime) * kFpsSmoothing;
  // The test for a time above 0 guards the division below.
  if (vq::Label* fps = SHOW.get(); fps && deltaTime > 0) {
    const int shown = static_cast<int>(std::lround(1.0f / deltaTime));
    if (shown != shownFps_) {
      shownFps_ = shown;
      writeDecimal(fps->text, shown, "FPS : ");
    }
  }
}

bool UImanager::speedUp(float& timeScale, int& coinforuplv, int coinmuving) {
  // The score must be strictly above the threshold: with a threshold of 100, a score of 100 does
  // nothing, while 101 makes it 200. The limit is tested before the step, so the scale can end
  // above it: from 1 it goes to 1.05, 1.10 and 1.15, then stops. On false, neither value has
  // changed.
  if (timeScale > kMaxScaleForSpeedUp || coinforuplv >= coinmuving) return false;
  // One doubling a call: a score of 450 against 100 needs three calls, through 200 and 400 to 800.
  // The threshold must start above 0, since doubling 0 would let any positive score step on each
  // call.
  coinforuplv *= 2;
  timeScale += kSpeedUpStep;
  return true;
}

void UImanager::Geetcoin() {
  const RunState& run = world().context<RunState>();
  // The shown value is updated only together with a label, so a label that is bound later still
  // gets its first text. Code that writes this text elsewhere must reset shownScore_, or an
  // unchanged score would not be written again.
  if (vq::Label* score = cointxt.get(); score && run.coinmuving != shownScore_) {
    shownScore_ = run.coinmuving;
    writeScore(score->text, run.coinmuving);
  }
  if (vq::Label* coins = coinmain.get(); coins && run.coin != shownCoins_) {
    shownCoins_ = run.coin;
    writeCoins(coins->text, run.coin);
  }
}

void UImanager::Ontherchangetimer() {
  // A value of 50 gives half speed; 0 gives a scale of 0, at which onFrame also holds back the
  // speed-up.
  world().time().setTimeScale(Slidertimerdowload / 100);
}

std::span<const vq::Operation> UImanager::operations() const {
  // Plain methods and routines stand side by side here, each under its own method name. The table
  // is static so that the span returned below stays valid.
  static constexpr vq::Operation ops[] = {
      vq::operation<&UImanager::ClicOnFly>("ClicOnFly"),
      vq::operation<&UImanager::OnOpenFlyAgain>("OnOpenFlyAgain"),
      vq::operation<&UImanager::showitembuyflylong>("showitembuyflylong"),
      vq::operation<&UImanager::timerforshowbtnitem>("timerforshowbtnitem"),
      vq::operation<&UImanager::DeleteAllSlider>("DeleteAllSlider"),
      vq::operation<&UImanager::Geetcoin>("Geetcoin"),
      vq::operation<&UImanager::Ontherchangetimer>("Ontherchangetimer"),
      vq::operation<&UImanager::cliconthesetting>("cliconthesetting"),
      vq::operation<&UImanager::closeonthesetting>("closeonthesetting"),
      vq::operation<&UImanager::changesound>("changesound"),
      vq::operation<&UImanager::LoadDataSound>("LoadDataSound"),
      vq::operation<&UImanager::SetingInStart>("SetingInStart"),
      vq::operation<&UImanager::Again>("Again"),
      vq::operation<&UImanager::awakemainmenu>("awakemainmenu"),
      vq::operation<&UImanager::play>("play"),
      vq::operation<&UImanager::gotohome>("gotohome"),
      // The game over's buttons.
      vq::operation<&UImanager::ontheseleckey>("ontheseleckey"),
      vq::operation<&UImanager::ontheselectvideo>("ontheselectvideo"),
      vq::operation<&UImanager::onthevideobutton>("onthevideobutton"),
      vq::operation<&UImanager::Hidenotinnapkey>("Hidenotinnapkey"),
      vq::operation<&UImanager::tabtabcontinued>("tabtabcontinued"),
      vq::operation<&UImanager::playAgain>("playAgain"),
      // The daily rewards' panel and its buttons.
      vq::operation<&UImanager::openDailyRewards>("openDailyRewards"),
      vq::operation<&UImanager::claimDailyReward>("claimDailyReward"),
      vq::operation<&UImanager::closeDailyRewards>("closeDailyRewards"),
      // The mystery box's buttons and its state machine's events.
      vq::operation<&UImanager::openbox>("openbox"),
      vq::operation<&UImanager::tabtothebox>("tabtothebox"),
      vq::operation<&UImanager::tabtoclosebox>("tabtoclosebox"),
      vq::operation<&UImanager::waittogoanim>("waittogoanim"),
      vq::operation<&UImanager::hideanimator>("hideanimator"),
      // The shop's buttons and cards, and the main menu's hoverboard offer.
      vq::operation<&UImanager::onpenshop>("onpenshop"),
      vq::operation<&UImanager::onpenshopEarm>("onpenshopEarm"),
      vq::operation<&UImanager::CloseShop>("CloseShop"),
      vq::operation<&UImanager::loaditem>("loaditem"),
      vq::operation<&UImanager::BuyitemJetpack>("BuyitemJetpack"),
      vq::operation<&UImanager::BuyitemSuperSneakers>("BuyitemSuperSneakers"),
      vq::operation<&UImanager::BuyitemSuperMagnet>("BuyitemSuperMagnet"),
      vq::operation<&UImanager::BuyitemX2>("BuyitemX2"),
      vq::operation<&UImanager::ClicBuyHoverboardInShop>("ClicBuyHoverboardInShop"),
      vq::operation<&UImanager::ClicBuyMysteryBox>("ClicBuyMysteryBox"),
      vq::operation<&UImanager::ClicBuyHesdstart>("ClicBuyHesdstart"),
      vq::operation<&UImanager::OpenBigMenuHoverboard>("OpenBigMenuHoverboard"),
      vq::operation<&UImanager::OpenBigMenuMysteryBox>("OpenBigMenuMysteryBox"),
      vq::operation<&UImanager::OpenBigMenuHeadstart>("OpenBigMenuHeadstart"),
      vq::operation<&UImanager::ClicItemJetpack>("ClicItemJetpack"),
      vq::operation<&UImanager::ClicItemSuperSneakers>("ClicItemSuperSneakers"),
      vq::operation<&UImanager::ClicItemSuperMagnet>("ClicItemSuperMagnet"),
      vq::operation<&UImanager::ClicItemX2>("ClicItemX2"),
      vq::operation<&UImanager::openbuyvan>("openbuyvan"),
      vq::operation<&UImanager::closebuyvan>("closebuyvan"),
      vq::operation<&UImanager::clicthebtnbuyvan>("clicthebtnbuyvan"),
      // The prompts' buttons.
      vq::operation<&UImanager::Gdpraccept>("Gdpraccept"),
      vq::operation<&UImanager::showprateus>("showprateus"),
      vq::operation<&UImanager::closeprateus>("closeprateus"),
      vq::operation<&UImanager::gotourlrateus>("gotourlrateus"),
      vq::operation<&UImanager::closeappads>("closeappads"),
  };
  return ops;
}
