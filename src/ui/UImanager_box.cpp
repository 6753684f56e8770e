// The mystery box: a closed box over a black cover, the tap that opens it with a burst of
// confetti and credits one of four prizes, the guards against a second opening and an
// early close, and the close that leads on to the results when the box was a run's.
#include <array>
#include <string_view>

#include "core/Animator.h"
#include "core/PreferenceStore.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "progress/progress.h"
#include "ui/UImanager.h"

namespace {
struct Prize {
  std::string_view text;
  void (managerdata::*credit)(int);
  int amount;
};

// Drawn with equal chances; the index is the prize's number in the trace.
constexpr std::array<Prize, 4> kPrizes{{{"Get 500 coin", &managerdata::savecoin, 500},
                                        {"Get 1000 coin", &managerdata::savecoin, 1000},
                                        {"x3 skateboard", &managerdata::savevan, 3},
                                        {"x1 Key revival", &managerdata::savekey, 1}}};

void setShown(const vq::ObjectRef& ref, bool on) {
  if (vq::SceneObject* o = ref.get()) o->setActive(on);
}

void setShown(const vq::Ref<vq::Label>& ref, bool on) {
  if (vq::Label* label = ref.get()) label->object().setActive(on);
}
}  // namespace

void UImanager::openbox() {
  vq::SceneObject* panel = panelbox.get();
  if (!panel) {
    // A scene without the box panel: a run's box leads on to the results as a close would.
    if (!buyitemboxintheshop) startResults();
    buyitemboxintheshop = false;
    return;
  }
  setShown(waitblackscreen, true);
  panel->setActive(true);
  if (vq::Animator* machine = object().get<vq::Animator>()) {
    machine->setEnabled(true);
    machine->setBool("box", true);
  }
}

void UImanager::tabtothebox() {
  setShown(waitblackscreen, false);
  if (alowopen) {
    alowopen = false;
    startRoutine(DelayforOpen());
    if (vq::Animator* machine = object().get<vq::Animator>()) machine->setBool("open", true);
    randumiteminthebox();
    setShown(showieffcts, true);
  }
  // Every tap holds the close back for a second from that tap.
  Closebox = false;
  stopRoutine(closeGuard_);
  closeGuard_ = startRoutine(delayOpen());
}

void UImanager::randumiteminthebox() {
  vq::World& w = world();
  const int draw = w.random().range(0, static_cast<int>(kPrizes.size()));
  const Prize& prize = kPrizes[static_cast<size_t>(draw)];
  managerdata* store = w.instance<managerdata>();
  vq::PreferenceStore* prefs = w.services().prefs;
  if (store && prefs) {
    // Saved as one with the box taken off those owed, whatever a prize grants: after a
    // crash the player has the prize or still the box.
    prefs->batch([&] {
      (store->*prize.credit)(prize.amount);
      if (store->GetBoxes() > 0) store->SaveBoxes(-1);
    });
    if (vq::Trace* trace = w.trace()) trace->event({{"ev", "box"}, {"prize", draw}});
  }
  if (vq::Label* label = yourrandumitembox.get()) label->text = prize.text;
  setShown(yourrandumitembox, true);
  setShown(showtexbox, true);
}

vq::Routine UImanager::DelayforOpen() {
  co_await vq::wait(kReopenAfter);
  alowopen = true;
}

vq::Routine UImanager::delayOpen() {
  co_await vq::wait(kCloseAfter);
  Closebox = true;
}

void UImanager::tabtoclosebox() {
  if (!Closebox) return;
  setShown(showieffcts, false);
  if (vq::Animator* machine = object().get<vq::Animator>()) {
    machine->setBool("open", false);
    machine->setBool("box", false);
  }
  setShown(yourrandumitembox, false);
  setShown(showtexbox, false);
  setShown(panelbox, false);
  // A box closed unopened leaves its cover up otherwise, over the results or the shop.
  setShown(waitblackscreen, false);
  if (!buyitemboxintheshop) {
    startResults();
  } else {
    buyitemboxintheshop = false;
  }
}

void UImanager::offerOwedBox() {
  const managerdata* store = world().instance<managerdata>();
  const vq::SceneObject* panel = panelbox.get();
  if (!store || store->GetBoxes() <= 0 || (panel && panel->activeInHierarchy())) return;
  buyitemboxintheshop = true;
  openbox();
}

vq::Routine UImanager::waittogoanim() {
  co_await vq::wait(1);
  hideanimator();
}

void UImanager::hideanimator() {
  if (vq::Animator* machine = object().get<vq::Animator>()) machine->setEnabled(false);
}
