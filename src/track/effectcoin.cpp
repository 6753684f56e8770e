/*
 * Starts its own timed removal before the sound checks, so an effect that stays silent still goes.
 */
#include "track/effectcoin.h"

#include "core/Audio.h"
#include "core/World.h"
#include "progress/progress.h"
#include "ui/ui.h"

void effectcoin::onStart() {
  startRoutine(destroyLater());
  const managerdata* store = world().instance<managerdata>();
  // Without a store the effect is silent too; only setting 1 plays.
  if (object().name() == "bum2" || !store || store->getsetting() != 1) return;
  if (auto* source = object().get<vq::AudioSource>()) {
    source->setPitch(world().context<SoundState>().pitchsound);
    source->play();
  }
}

vq::Routine effectcoin::destroyLater() {
  co_await vq::wait(0.3f);
  world().destroy(object());
}
