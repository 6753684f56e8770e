/*
 * Starts a routine that waits out the lifetime, then destroys its own object.
 */
#include "run/Coineffect.h"

#include "core/World.h"

void Coineffect::onStart() {
  startRoutine(fade());
}

vq::Routine Coineffect::fade() {
  co_await vq::wait(lifetime);
  world().destroy(object());
}
