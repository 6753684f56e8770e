// The timed powers on the character: super sneakers, the magnet, the hoverboard, and their
// ends, which the power timers of the in-run display call. How long each lasts is the
// timers' business: they set the power's flag when they start and call stopanimationitem
// when they run out.
#include <initializer_list>

#include "core/World.h"
#include "progress/progress.h"
#include "run/IKanimation.h"
#include "run/Playermuving.h"
#include "ui/ui.h"

namespace {
void setActive(std::initializer_list<const vq::ObjectRef*> objects, bool on) {
  for (const vq::ObjectRef* o : objects)
    if (*o) (*o)->setActive(on);
}
}  // namespace

void Playermuving::GetGiay() {
  startRoutine(EffectWenHavaeItem());
  playItemSound();
  setCapsule(kLow);
  setBool("rungiay", true);
  showSneakers(true);
}

void Playermuving::GetIkmagnet() {
  startRoutine(EffectWenHavaeItem());
  playItemSound();
  run().iklegth = 1;
  if (IKanimation* hands = handIk()) hands->SetIKnamCham();
  showMagnet(true);
}

vq::Routine Playermuving::EffectWenHavaeItem() {
  if (itemeffct) itemeffct->setActive(true);
  co_await vq::wait(0.6f);
  if (itemeffct) itemeffct->setActive(false);
}

// Without a board in store the request is dropped. The board's timer sets the van flag.
vq::Routine Playermuving::delayfordestroiitemmain() {
  const managerdata* store = world().instance<managerdata>();
  if (!store || store->getvan() <= 0) co_return;
  setalowvan();
  if (UImanager* menus = world().instance<UImanager>()) menus->startRoutine(menus->delayslideritem(40, "van"));
  co_await vq::nextFrame();
}

// The board timer's restart mounts again: a count already spent stays at 0.
void Playermuving::setalowvan() {
  managerdata* store = world().instance<managerdata>();
  if (store && store->getvan() > 0) store->savevan(-1);
  SetVan(true);
  setBool("van", true);
  if (!playermodol) return;
  gocquay = playermodol->eulerAngles();
  playermodol->translate({0, 0.3f, 0});
}

// Each end does all of its steps whether or not its power still runs.
void Playermuving::stopanimationitem(std::string_view nameitemanimation, std::string_view nameitem) {
  setBool(nameitemanimation, false);
  RunState& state = run();
  if (nameitem == "van") {
    if (playermodol) {
      playermodol->setEulerAngles(gocquay);
      playermodol->translate({0, -0.8f, 0});
    }
    state.van = false;
    setBool("van", false);
    SetVan(false);
  } else if (nameitem == "giay") {
    state.giay = false;
    setBool("rungiay", false);
    setActive({&downvan}, false);
    showSneakers(false);
  } else if (nameitem == "x2coin") {
    state.x2coin = false;
  } else if (nameitem == "jupm") {
    state.baycoin = false;
  } else if (nameitem == "hutcoin") {
    showMagnet(false);
    state.iklegth = 0;
    state.hutcoin = false;
  }
}

void Playermuving::ExitAllItem() {
  run().iklegth = 0;
  showMagnet(false);
  setActive({&baycaodai, &baycao}, false);
  showSneakers(false);
  SetVan(false);
}

void Playermuving::SetVan(bool value) {
  setActive({&van, &vangirl, &vangau, &vansanta}, value);
}

void Playermuving::showSneakers(bool on) {
  setActive({&giayleft, &giayrigh, &santagiayleft, &santagiayrigh}, on);
}

void Playermuving::showMagnet(bool on) {
  setActive({&magnet, &magnet1, &magnet2, &magnet3}, on);
}

IKanimation* Playermuving::handIk() const {
  return playermodol ? playermodol->get<IKanimation>() : nullptr;
}

void Playermuving::playItemSound() {
  if (Soundmanager* sounds = world().instance<Soundmanager>()) sounds->Getitemplay();
}
