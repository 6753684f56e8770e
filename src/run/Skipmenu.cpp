#include "run/Skipmenu.h"

#include "core/Animator.h"
#include "core/World.h"
#include "run/Playermuving.h"
#include "ui/ui.h"

void startRunWithoutMenu(vq::World& world) {
  world.create("skipmenu").add<Skipmenu>();
}

void Skipmenu::onStart() {
  world().time().setTimeScale(1);
  RunState& run = world().context<RunState>();
  run.speedmuving = 16;
  run.isplay = true;
  run.getvan = true;
  run.coin = 0;
  run.coincredited = 0;
  run.coinmuving = 0;
  run.coinforuplv = 1000;
  if (Playermuving* player = world().instance<Playermuving>()) {
    player->savethetranformcheckformuvingvoin = player->object().position().z;
    if (vq::Animator* animator = player->animationPlayer.get()) {
      animator->setBool("play", true);
      animator->setBool("again", false);
    }
  }
  // As from the menu, a stored headstart is offered in the first seconds.
  if (UImanager* menus = world().instance<UImanager>()) menus->startRoutine(menus->offerheadstart());
  world().destroy(object());
}
