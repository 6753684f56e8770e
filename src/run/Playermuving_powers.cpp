// The timed powers on the character: super sneakers, the magnet, the hoverboard, and their
// ends, which the power timers of the in-run display call.
#include "core/World.h"
#include "progress/progress.h"
#include "run/Playermuving.h"

void Playermuving::GetGiay() {}

void Playermuving::GetIkmagnet() {}

vq::Routine Playermuving::EffectWenHavaeItem() {
  co_return;
}

// Without a board in store the request is dropped.
vq::Routine Playermuving::delayfordestroiitemmain() {
  const managerdata* store = world().instance<managerdata>();
  if (!store || store->getvan() <= 0) co_return;
  co_await vq::nextFrame();
}

void Playermuving::setalowvan() {}

void Playermuving::stopanimationitem(std::string_view, std::string_view) {}

void Playermuving::ExitAllItem() {}

void Playermuving::SetVan(bool) {}
