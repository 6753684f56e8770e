// The headstart button: for a few seconds after a run starts, a stored headstart (a long
// flight bought in the shop) can be spent with a tap.
#include "core/Animator.h"
#include "core/Button.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "progress/progress.h"
#include "run/run.h"
#include "track/track.h"
#include "ui/CounterText.h"
#include "ui/UImanager.h"

namespace {
// The button is offered this long after a run starts, for kHeadstartOffer seconds.
constexpr float kHeadstartDelay = 2.0f;
constexpr float kHeadstartOffer = 3.0f;
// A tap locks the button this long.
constexpr float kHeadstartLock = 1.0f;
// The long flight's coins start this far ahead of the character.
constexpr float kHeadstartCoinsAhead = 40.0f;
}  // namespace

int UImanager::storedHeadstarts() const {
  const managerdata* store = world().instance<managerdata>();
  return store ? store->GetFly() : 0;
}

void UImanager::setHeadstartTappable(bool on) {
  vq::SceneObject* button = btnitemfly.get();
  if (!button) return;
  if (auto* image = button->get<vq::Image>()) image->setEnabled(on);
  if (auto* tap = button->get<vq::Button>()) tap->setEnabled(on);
}

void UImanager::showHeadstartCount() {
  const int count = storedHeadstarts();
  if (count == shownFly_) return;
  shownFly_ = count;
  if (vq::Label* label = CountItemFly.get()) writeDecimal(label->text, count);
}

void UImanager::showitembuyflylong() {
  const int count = storedHeadstarts();
  if (vq::SceneObject* button = btnitemfly.get()) {
    button->setActive(count > 0);
    const Playermuving* player = world().instance<Playermuving>();
    if (count > 0 && player && player->object().position().z > 10) setHeadstartTappable(true);
  }
  showHeadstartCount();
}

vq::Routine UImanager::offerheadstart() {
  setHeadstartTappable(false);
  showitembuyflylong();
  // Its rim and count would show without the button's face: hidden until it is offered.
  if (vq::SceneObject* button = btnitemfly.get()) button->setActive(false);
  if (storedHeadstarts() <= 0) co_return;
  co_await vq::wait(kHeadstartDelay);
  setHeadstartTappable(true);
  if (vq::SceneObject* button = btnitemfly.get()) button->setActive(true);
  showHeadstartCount();
  startRoutine(timerforshowbtnitem());
}

vq::Routine UImanager::timerforshowbtnitem() {
  co_await vq::wait(kHeadstartOffer);
  if (vq::SceneObject* button = btnitemfly.get()) button->setActive(false);
}

void UImanager::ClicOnFly() {
  RunState& run = world().context<RunState>();
  managerdata* store = world().instance<managerdata>();
  Playermuving* player = world().instance<Playermuving>();
  if (!delayforgetitemfly || !run.isplay || !store || store->GetFly() <= 0 || !player) return;
  // The flight's effect, EffctsFly, comes with the camera rig.
  delayforgetitemfly = false;
  startRoutine(GetFlyItem());
  run.usingbayitembuy = true;
  if (Makesupway* track = world().instance<Makesupway>())
    track->startRoutine(track->createcoinforitemflylong(player->object().position().z + kHeadstartCoinsAhead));
  if (vq::SceneObject* panel = panelshowitem.get())
    if (auto* animator = panel->get<vq::Animator>()) animator->setBool("clic", true);
  store->SaveFly(-1);
  player->startRoutine(player->delaydestroiitemlong());
  showHeadstartCount();
}

vq::Routine UImanager::GetFlyItem() {
  co_await vq::wait(kHeadstartLock);
  delayforgetitemfly = true;
}

void UImanager::OnOpenFlyAgain() {
  if (storedHeadstarts() <= 0) return;
  if (vq::SceneObject* panel = panelshowitem.get())
    if (auto* animator = panel->get<vq::Animator>()) animator->setBool("clic", false);
}
