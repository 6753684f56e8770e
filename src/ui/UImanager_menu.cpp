// The start of the scene, the loading screen, the main menu, the play button's start
// sequence and the way home.
#include <string>

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/PreferenceStore.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/online.h"
#include "progress/progress.h"
#include "run/run.h"
#include "track/track.h"
#include "ui/UImanager.h"
#include "ui/ui.h"

namespace {
void setShown(const vq::ObjectRef& ref, bool on) {
  if (vq::SceneObject* o = ref.get()) o->setActive(on);
}

void writeNumber(const vq::Ref<vq::Label>& ref, int value) {
  if (vq::Label* label = ref.get()) label->text = std::to_string(value);
}

// Null when the rig or its animator is absent, so callers test the result. The member amin is
// fetched separately, from camerafolow in resetRun, and Playdelay drives both.
vq::Animator* rigMachine(vq::World& world) {
  Perencamera* rig = world.instance<Perencamera>();
  return rig ? rig->amin.get() : nullptr;
}
}  // namespace

void UImanager::onCreate() {
  world().time().setTargetFrameRate(frameRate);
  // A missing key reads as 1 and is then stored as 1; any other stored value is left alone.
  if (vq::PreferenceStore* prefs = world().services().prefs; prefs && prefs->getInt("firstStart", 1) == 1)
    prefs->setInt("firstStart", 1);
}

void UImanager::sceneStart() {
  writeHighScore();
  SetingInStart();
  world().context<RunState>().getvan = true;
  // tabtoclosebox returns early while this is false, so a box that was never tapped can still be
  // closed.
  Closebox = true;
}

void UImanager::writeHighScore() {
  vq::Label* label = ShowHighscor3D.get();
  const managerdata* store = world().instance<managerdata>();
  if (!label || !store) return;
  const int best = store->getmuving();
  label->text = best == 0 ? "High score" : std::to_string(best);
}

void UImanager::SetingInStart() {
  resetRun(true);
}

void UImanager::Again() {
  resetRun(false);
}

// Shared by the scene's start and Again. It leaves isplay alone: Playdelay raises that once the
// start sequence has run.
void UImanager::resetRun(bool withLoading) {
  vq::World& w = world();
  if (const managerdata* store = w.instance<managerdata>()) writeNumber(yourkey, store->getkey());
  RunState& run = w.context<RunState>();
  run.coin = 0;
  // Cleared together with coin, because commitRun credits only the difference. With 300 left here,
  // a new run of 350 coins would credit just 50.
  run.coincredited = 0;
  run.coinmuving = 0;
  if (vq::SceneObject* rig = camerafolow.get()) amin = rig->get<vq::Animator>();

  setShown(panellost, false);
  for (const vq::ObjectRef* bar : {&panelslidervan, &panelsliderhut, &panelsliderx2, &panelslidergiay, &panelsliderbay})
    setShown(*bar, false);
  setShown(panelcoin, false);
  setShown(paneloading, withLoading);
  setShown(gdbrpopup, false);
  if (withLoading) {
    // Lowered before the routine starts, so that skipLoading can act; the handle kept in loading_
    // is what it stops.
    loadingDone_ = false;
    loading_ = startRoutine(Loadingonthestart());
  }

  // Lost opens a revive offer only while alowcall is true, and playAgain restarts only while calll
  // is.
  alowcall = true;
  showthenewsocore = false;
  calll = true;
  for (const vq::ObjectRef* button : {&btn1, &btn2, &btn3, &btn4, &btn5}) setShown(*button, true);
  buyitemboxintheshop = false;
  selectkey = false;
  setShown(panelseleckey, false);
  setShown(newcoinmaxmung, false);
  // A box being opened stays open through a reset without the loading screen.
  if (withLoading) setShown(panelbox, false);
  CloseShop();

  // The order matters: this call updates the count but also activates the button when a headstart
  // is stored, so the hide has to follow it.
  showitembuyflylong();
  setShown(btnitemfly, false);
}

vq::Routine UImanager::Loadingonthestart() {
  setShown(paneloading, true);
  awakemainmenu();
  setShown(panelmain, false);
  // Each step waits first and then writes its hundredth, so step 50 sets the bar to 0.5. The last
  // step leaves it at kLoadingSteps - 1 hundredths, the value skipLoading writes directly.
  for (int i = 0; i < kLoadingSteps; ++i) {
    co_await vq::wait(kLoadingStep);
    if (vq::Image* bar = mainloadingslider.get()) bar->fillAmount = static_cast<float>(i) * 0.01f;
  }
  endLoading();
}

void UImanager::endLoading() {
  closeLoading();
  // The camera's fly-in to the menu view, at whose end the main menu shows.
  if (vq::Animator* machine = rigMachine(world())) machine->setEnabled(true);
}

// Common end of a finished and a skipped loading. It leaves panelmain hidden; uianimstarmain shows
// it.
void UImanager::closeLoading() {
  loadingDone_ = true;
  GetmyJson* online = world().instance<GetmyJson>();
  // An app-open advertisement as the game opens, when the remote configuration allows it.
  if (online) online->showopenads(online->data.canshow_openads_instart);
  setShown(paneloading, false);
  if (Soundmanager* sounds = world().instance<Soundmanager>()) sounds->PlayBackgroudSound();
  if (online) online->showupdatepopup();
  awakemainmenu();
}

void UImanager::skipLoading() {
  if (loadingDone_) return;
  // Stopped first, or the routine would run on to endLoading and close the loading screen a second
  // time. The camera's fly-in is not started on this path.
  stopRoutine(loading_);
  if (vq::Image* bar = mainloadingslider.get()) bar->fillAmount = (kLoadingSteps - 1) * 0.01f;
  closeLoading();
}

float UImanager::loadingProgress() const {
  const vq::Image* bar = mainloadingslider.get();
  return bar ? bar->fillAmount : 0.0f;
}

void UImanager::awakemainmenu() {
  for (const vq::ObjectRef* popup : {&showbuyvaninthemain, &showsetting, &ppgdpr, &prateus}) setShown(*popup, false);
  showMainMenuCounters();
}

void UImanager::showMainMenuCounters() {
  const managerdata* store = world().instance<managerdata>();
  if (!store) return;
  writeNumber(showvan, store->getvan());
  writeNumber(showvan1, store->getvan());
  writeNumber(showcoin, store->Getcoin());
  writeNumber(showkey, store->getkey());
}

void UImanager::uianimstarmain(bool value) {
  setShown(panelmain, true);
  if (vq::Animator* entrance = uianimstart.get()) entrance->setEnabled(value);
  // A box given in an earlier game and never opened, once a scene.
  if (!owedBoxOffered_) {
    // Set even when no box is owed, so later calls in this scene skip the check; openDailyRewards
    // makes its own.
    owedBoxOffered_ = true;
    offerOwedBox();
  }
}

void UImanager::play() {
  setShown(panelcoin, true);
  setShown(panelmain, false);
  startRoutine(Playdelay());
  if (Soundmanager* sounds = world().instance<Soundmanager>()) sounds->PlayPoliceSound();
}

// The run begins only after both waits. Until isplay is set, ClicOnFly refuses a headstart.
vq::Routine UImanager::Playdelay() {
  vq::World& w = world();
  if (mapitro* intro = w.instance<mapitro>()) intro->Muvingship();
  if (emty* chaser = w.instance<emty>()) chaser->startRoutine(chaser->intheplay());
  co_await vq::wait(kToFlyIn);
  if (vq::Animator* machine = rigMachine(w)) machine->setBool("play", true);
  ChaseState& chase = w.context<ChaseState>();
  chase.folow.distance = 10;
  co_await vq::wait(kToRun);

  RunState& run = w.context<RunState>();
  run.isplay = true;
  run.speedmuving = kStartSpeed;
  if (GetmyJson* ads = w.instance<GetmyJson>()) ads->showbanner();
  vq::PreferenceStore* prefs = w.services().prefs;
  // commitRun writes "hd" at the first death, so the instructions return at each start until then.
  if (prefs && !prefs->hasKey("hd")) setShown(UIHowToPlay, true);
  if (Playermuving* player = w.instance<Playermuving>()) {
    player->muvingtomodelonthestart();
    // The score counts from the character's position at this moment, as after a restart in
    // playAgainwith.
    player->savethetranformcheckformuvingvoin = player->object().position().z;
  }
  if (vq::Animator* machine = amin.get()) {
    machine->setBool("play", true);
    machine->setBool("again", false);
  }
  setShown(btnplay, false);
  if (emty* chaser = w.instance<emty>()) {
    chaser->actac();
    chase.emty.die = 1;
  }
  // Comes after isplay is set, since the button's tap needs a running game; the offer's own delay
  // counts from here.
  startRoutine(offerheadstart());
}

void UImanager::gotohome() {
  vq::World& w = world();
  if (GetmyJson* ads = w.instance<GetmyJson>()) ads->Hidebanner();
  // A restarted run plays at 0.8 speed, set in playAgainwith, so normal time is put back before
  // the scene loads.
  w.time().setTimeScale(1);
  w.context<ChaseState>().ikEmty.iklegth = 0;
  w.context<ChaseState>().ikEmty.iklegth1 = 0;
  w.context<RunState>().iklegth = 0;
  w.loadScene("mainlv");
}
