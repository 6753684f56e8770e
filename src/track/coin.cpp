/*
 * Holds the spin behind a flag that a routine sets after a random wait of up to one second, so
 * coins started together turn out of step.
 */
#include "track/coin.h"

#include "core/World.h"
#include "run/run.h"
#include "track/Chekdestroi.h"
#include "track/Spin.h"

void coin::onStart() {
  rotaychidcoi = false;
  startRoutine(startSpin());
}

vq::Routine coin::startSpin() {
  co_await vq::wait(world().random().range(0.0f, 1.0f));
  rotaychidcoi = true;
}

void coin::onFrame() {
  constexpr float kGoneFromZ = 10.0f;
  if (rotaychidcoi)
    if (vq::SceneObject* spinning = rotaychidcoimian.get())
      turnAbout(*spinning, vq::kUp, Chekdestroi::kSpin * world().time().dt());
  const Playermuving* player = world().instance<Playermuving>();
  // Without a live player there is no z to compare, and the coin stays.
  if (!world().context<RunState>().isplay && player && player->object().position().z > kGoneFromZ)
    world().destroy(object());
}
