// The game over: the commit of a lost run, the revive offer with its countdown and its
// price in keys, the revive in place, the results that count up, the new-best screen and
// play again.
#include <algorithm>
#include <string>

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/Camera.h"
#include "core/Log.h"
#include "core/Physics.h"
#include "core/PreferenceStore.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/online.h"
#include "progress/progress.h"
#include "run/run.h"
#include "track/track.h"
#include "ui/NewHighscore.h"
#include "ui/ui.h"

namespace {
// After the death, before the offer opens.
constexpr float kOfferDelay = 0.25f;
// Waits of a thousandth of a second end at the next frame.
constexpr float kNextFrame = 0.001f;
// The far clip of the camera while the results cover the track.
constexpr float kResultsFarClip = 3;
constexpr int kCountSteps = 20;
constexpr float kCountStep = 0.06f;
constexpr float kNoBoardAfterRevive = 3;
constexpr float kRestartTimeScale = 0.8f, kRestartSpeed = 15;
constexpr int kFirstSpeedUp = 5000;
// The rate prompt shows on the new-best screen once the counter has reached this.
constexpr int kRatePromptAt = 3;

void setShown(const vq::ObjectRef& ref, bool on) {
  if (vq::SceneObject* o = ref.get()) o->setActive(on);
}

void writeNumber(const vq::Ref<vq::Label>& ref, int value) {
  if (vq::Label* label = ref.get()) label->text = std::to_string(value);
}
}  // namespace

void UImanager::Lost() {
  managerdata* store = world().instance<managerdata>();
  if (!store) return;
  RunState& run = world().context<RunState>();
  if (run.coinmuving > store->getmuving()) {
    if (vq::Label* banner = newsoccoretxt.get()) banner->text = std::to_string(run.coinmuving);
    showthenewsocore = true;
  }
  commitRun();
  // No pause from the death on: it would stop the revive offer.
  setShown(BtnPause, false);

  // One offer at a time: a death while one is open only commits.
  if (!alowcall) return;
  alowcall = false;
  ++checkthedie;
  writeNumber(yourkey, store->getkey());
  startRoutine(delayforAgain());
}

void UImanager::commitRun() {
  managerdata* store = world().instance<managerdata>();
  vq::PreferenceStore* prefs = world().services().prefs;
  if (!store || !prefs) return;
  RunState& run = world().context<RunState>();
  // A run is committed at every death, and twice when the chaser catches the character:
  // each coin, and the box picked up, is credited once. A count below what was credited
  // belongs to a new run.
  const int fresh = run.coin >= run.coincredited ? run.coin - run.coincredited : run.coin;
  const bool freshBox = run.box && !runBoxStored_;
  prefs->batch([&] {
    // The first run on this device is over: the tutorial does not come again.
    if (!prefs->hasKey("hd")) {
      prefs->setInt("hd", 1);
      world().context<TrackState>().isnewgame = false;
    }
    store->savemuving(run.coinmuving);
    store->savecoin(fresh);
    if (freshBox) store->SaveBoxes(1);
  });
  run.coincredited = run.coin;
  runBoxStored_ = runBoxStored_ || freshBox;
}

int UImanager::revivePrice(int deaths) {
  if (deaths < 3) return std::max(deaths, 1);
  return 1 << std::min(deaths, 30);
}

vq::Routine UImanager::delayforAgain() {
  vq::World& w = world();
  co_await vq::wait(kOfferDelay);
  setShown(panelseleckey, true);
  if (Manageritem* items = w.instance<Manageritem>()) items->DeleteAllItemWendie();
  needkey = revivePrice(checkthedie);
  writeNumber(yourkeyneed, needkey);
  selectkey = false;
  if (Playermuving* player = w.instance<Playermuving>()) player->Enterdieinfart();
  setShown(btnitemfly, false);
  setShown(panellost, false);
  DeleteAllSlider();
  co_await vq::wait(kNextFrame);

  for (int step = 0; step < kOfferSteps;) {
    // A revive or a reset made elsewhere (a script's call) ends the offer as it is.
    if (!characterDead()) {
      closeOffer();
      co_return;
    }
    if (selectkey) {
      const managerdata* store = w.instance<managerdata>();
      if (store && store->getkey() >= needkey) {
        co_await reviveInPlace(true);
        break;
      }
      isnotenoghtkey = true;
      selectkey = false;
      showNorinnapkey();
    }
    if (selectvideo) {
      selectvideo = false;
      co_await reviveInPlace(false);
      break;
    }
    // The countdown stands still while the notice is open.
    while (isnotenoghtkey) co_await vq::wait(kNextFrame);

    if (vq::Image* ring = testmslider.get()) ring->fillAmount = std::max(0.0f, ring->fillAmount - fillAmountfor);
    if (step == kOfferSteps - 1) offerTimedOut();
    ++step;
    co_await vq::wait(step < kOfferSteps ? kNextFrame : 1.0f);
  }
  alowcall = true;
}

bool UImanager::characterDead() const {
  const Playermuving* player = world().instance<Playermuving>();
  const vq::Animator* animator = player ? player->animationPlayer.get() : nullptr;
  return !animator || animator->getBool("die");
}

void UImanager::closeOffer() {
  setShown(panelseleckey, false);
  setShown(notinapkey, false);
  isnotenoghtkey = selectkey = selectvideo = false;
  if (vq::Image* ring = testmslider.get()) ring->fillAmount = 1;
  alowcall = true;
}

vq::Routine UImanager::reviveInPlace(bool payingKeys) {
  vq::World& w = world();
  RunState& run = w.context<RunState>();
  if (Soundmanager* sounds = w.instance<Soundmanager>()) sounds->PlayAgain();
  if (run.getvan) startRoutine(Delayvankey());
  alowcall = true;
  Playermuving* player = w.instance<Playermuving>();
  if (player) {
    player->startRoutine(player->EffectWenHavaeItem());
    player->OurtCut();
  }
  if (Makesupway* track = w.instance<Makesupway>()) track->startRoutine(track->MuvingbackAllemtyWenhaveitemVan(false));
  startRoutine(playnowintheseleckey());
  if (Camerafolow* camera = w.instance<Camerafolow>()) camera->Intanceectff();
  if (player) player->backtodie();
  if (managerdata* store = w.instance<managerdata>(); store && payingKeys) store->savekey(-needkey);
  if (emty* chaser = w.instance<emty>()) chaser->ResutTranformemty();
  if (Perencamera* rig = w.instance<Perencamera>()) rig->height = 3;
  if (vq::Image* ring = testmslider.get()) ring->fillAmount = 1;
  setShown(notinapkey, false);
  setShown(BtnPause, true);
  co_await vq::wait(1);
}

void UImanager::offerTimedOut() {
  vq::World& w = world();
  GetmyJson* ads = w.instance<GetmyJson>();
  if (ads) ads->showinter();
  if (goodCPU* volume = w.instance<goodCPU>()) volume->GetStartrotay(false);
  if (Camerafolow* follower = w.instance<Camerafolow>())
    if (vq::Camera* camera = follower->object().get<vq::Camera>()) {
      if (farClipBeforeResults_ == 0) farClipBeforeResults_ = camera->farClip;
      camera->farClip = kResultsFarClip;
    }
  Playermuving* player = w.instance<Playermuving>();
  if (player) player->OurtCut();
  if (ads) ads->Hidebanner();

  RunState& run = w.context<RunState>();
  run.isplay = false;
  checkthedie = 0;
  needkey = 0;
  run.coinforuplv = kFirstSpeedUp;
  if (player) player->startRoutine(player->playagain(0));
  if (run.box) {
    // The box picked up in the run opens before the results, which its close starts.
    w.time().setTimeScale(1);
    openbox();
    run.box = false;
  } else {
    startResults();
  }
  runBoxStored_ = false;
  setShown(BtnPause, false);
  if (!showthenewsocore) setShown(panelseleckey, false);
  if (vq::Image* ring = testmslider.get()) ring->fillAmount = 1;
}

vq::Routine UImanager::playnowintheseleckey() {
  setShown(panelseleckey, false);
  if (Playermuving* player = world().instance<Playermuving>()) player->playnowthehere();
  co_await vq::wait(0.5f);
}

vq::Routine UImanager::Delayvankey() {
  RunState& run = world().context<RunState>();
  run.getvan = false;
  co_await vq::wait(kNoBoardAfterRevive);
  run.getvan = true;
}

void UImanager::ontheseleckey() {
  selectkey = true;
}

void UImanager::ontheselectvideo() {
  selectvideo = true;
}

void UImanager::onthevideobutton() {
  // The revive video calls ontheselectvideo once it has been watched to the end; without
  // one, the controller's message panel says so.
  if (GetmyJson* ads = world().instance<GetmyJson>()) {
    ads->showRewardvideo(0);
    return;
  }
  if (vq::Label* line = Information.get()) {
    line->text = "Try again later!";
    line->object().setActive(true);
  }
}

void UImanager::showNorinnapkey() {
  setShown(notinapkey, true);
}

void UImanager::Hidenotinnapkey() {
  isnotenoghtkey = false;
  setShown(notinapkey, false);
}

vq::Routine UImanager::playopenmenumainsocore() {
  vq::World& w = world();
  RunState& run = w.context<RunState>();
  run.isplay = false;
  if (!showthenewsocore) {
    setShown(panellost, true);
    setShown(panelcoin, false);
    co_await vq::wait(1);
    countUp();
  } else {
    if (Soundmanager* sounds = w.instance<Soundmanager>()) sounds->PlaynewHighscore();
    setShown(newcoinmaxmung, true);
    LoaDingcharacterOnshowNewHideSocore();
    showthenewsocore = false;
  }
  setShown(panelseleckey, false);
  co_await vq::wait(1);
  alowcall = true;
  setShown(Playagainshowhide, true);
  setShown(notinapkey, false);
}

void UImanager::LoaDingcharacterOnshowNewHideSocore() {
  world().context<RunState>().isplay = false;
  setShown(panelcoin, false);
  setShown(opennewHideSocore, true);
  const managerdata* store = world().instance<managerdata>();
  vq::SceneObject* models = Lischaracter.get();
  if (!store || !models) return;
  const std::string selected = store->Getnowcharacter();
  for (vq::SceneObject* model : models->children()) model->setActive(model->name() == selected);
}

void UImanager::startResults() {
  results_ = startRoutine(playopenmenumainsocore());
}

void UImanager::tabtabcontinued() {
  results_ = startRoutine(taptocontinuedinthenewsocore());
}

vq::Routine UImanager::taptocontinuedinthenewsocore() {
  if (NewHighscore* sign = world().instance<NewHighscore>()) sign->backtotranform();
  setShown(panelcoin, false);
  setShown(opennewHideSocore, false);
  setShown(newcoinmaxmung, false);
  setShown(panellost, true);
  setShown(showPlayeronlost, true);
  countRatePrompt();
  co_await vq::wait(1);
  countUp();
  setShown(panellost, true);
}

void UImanager::countUp() {
  RunState& run = world().context<RunState>();
  countUp_ = startRoutine(delayforcoinmuving(run.coinmuving, run.coin));
  GetAllValueToPanelCoinLost();
  run.coinmuving = run.coin = run.coincredited = 0;
}

// Counted on the new-best screen only: every fourth one asks for a rating, until the
// player has rated.
void UImanager::countRatePrompt() {
  vq::PreferenceStore* prefs = world().services().prefs;
  if (!prefs) return;
  const int count = prefs->getInt("canshowrateus", 0);
  const bool rated = prefs->getInt("israting", 0) != 0;
  vq::log("israting = ", prefs->getInt("israting", 0), "and canshowrateus =", count);
  if (count == kRatePromptAt && !rated) {
    setShown(prateus, true);
    prefs->setInt("canshowrateus", 0);
  } else if (!rated) {
    prefs->setInt("canshowrateus", count + 1);
  }
  prefs->flush();
}

vq::Routine UImanager::delayforcoinmuving(int value, int value1) {
  const int step = value / kCountSteps, step1 = value1 / kCountSteps;
  int shown = 0, shown1 = 0;
  for (int i = 0; i < kCountSteps; ++i) {
    co_await vq::wait(kCountStep);
    shown += step;
    shown1 += step1;
    writeNumber(yourcoinmuvingnow, shown);
    writeNumber(yourcoinnow, shown1);
  }
  writeNumber(yourcoinmuvingnow, value);
  writeNumber(yourcoinnow, value1);
}

void UImanager::GetAllValueToPanelCoinLost() {
  if (const managerdata* store = world().instance<managerdata>()) writeNumber(yourcoin, store->Getcoin());
}

void UImanager::ShowCharacterLost(bool value) {
  if (value) setShown(showPlayeronlost, true);
}

// The restart in place. The button is off from the press (not 1 s later), so that a
// second press in that second starts no second restart.
void UImanager::playAgain() {
  if (!calll) return;
  calll = false;
  // What is left of the results is the ended run's: the restart clears the counters.
  stopRoutine(results_);
  stopRoutine(countUp_);
  setShown(waitblackscreen, true);
  startRoutine(playAgainwith());
}

vq::Routine UImanager::playAgainwith() {
  co_await vq::wait(1);
  vq::World& w = world();
  setShown(BtnPause, true);
  setShown(panelcoin, true);
  Playermuving* player = w.instance<Playermuving>();
  if (vq::CapsuleCollider* capsule = player ? player->capsule : nullptr) {
    capsule->setCenter(Playermuving::kStanding.centre);
    capsule->setShape(Playermuving::kStanding.radius, Playermuving::kStanding.height);
  }
  setShown(showPlayeronlost, false);
  setShown(waitblackscreen, false);
  w.time().setTimeScale(kRestartTimeScale);
  RunState& run = w.context<RunState>();
  run.speedmuving = kRestartSpeed;
  if (GetmyJson* ads = w.instance<GetmyJson>()) ads->showbanner();
  setShown(Playagainshowhide, false);
  run.coin = run.coinmuving = run.coincredited = 0;
  for (const vq::ObjectRef* panel : {&panellost, &panelseleckey, &panelslidervan, &paneloading, &gdbrpopup})
    setShown(*panel, false);
  // What the results took from the run comes back: the far view and the volume that wakes
  // coins ahead.
  if (Camerafolow* follower = w.instance<Camerafolow>(); follower && farClipBeforeResults_ > 0)
    if (vq::Camera* camera = follower->object().get<vq::Camera>()) camera->farClip = farClipBeforeResults_;
  farClipBeforeResults_ = 0;
  if (goodCPU* volume = w.instance<goodCPU>()) volume->GetStartrotay(true);
  if (Perencamera* rig = w.instance<Perencamera>()) rig->playallgame();
  // The restart sets the character back a few metres: the score counts from there.
  if (player) player->savethetranformcheckformuvingvoin = player->object().position().z;
  startRoutine(playagain());
  showitembuyflylong();
  if (emty* chaser = w.instance<emty>()) chaser->ResutTranformemty();
}

vq::Routine UImanager::playagain() {
  vq::World& w = world();
  w.context<RunState>().isplay = true;
  co_await vq::wait(0.5f);
  calll = true;
  if (Playermuving* player = w.instance<Playermuving>()) player->clicontheplayagainseleckey();
  showitembuyflylong();
  OnOpenFlyAgain();
  for (int i = 0; i < 4; ++i) {
    co_await vq::wait(0.5f);
    if (Playermuving* player = w.instance<Playermuving>()) player->clicontheplayagainseleckey();
  }
  setShown(Playagainshowhide, true);
  startRoutine(timerforshowbtnitem());
}
