// Pick-ups and powers on the character.
#include "core/World.h"
#include "progress/progress.h"
#include "run/Playermuving.h"

// Without a board in store the request is dropped. Mounting one (taking it from the store,
// and the board's timer in the in-run display) belongs to the hoverboard, which the game
// does not have yet: until then a request finds nothing to mount.
vq::Routine Playermuving::delayfordestroiitemmain() {
  const managerdata* store = world().instance<managerdata>();
  if (!store || store->getvan() <= 0) co_return;
  co_await vq::nextFrame();
}
