#include "run/Skipmenu.h"

#include "core/Animator.h"
#include "core/World.h"
#include "run/Playermuving.h"
#include "ui/UImanager.h"

void startRunWithoutMenu(vq::World& world) {
  world.create("skipmenu").add<Skipmenu>();
}

void Skipmenu::onStart() {
  world().time().setTimeScale(1);
  Playermuving::speedmuving = 16;
  Playermuving::isplay = true;
  UImanager::getvan = true;
  UImanager::coin = 0;
  UImanager::coincredited = 0;
  UImanager::coinmuving = 0;
  UImanager::coinforuplv = 1000;
  if (Playermuving* player = Playermuving::player) {
    player->savethetranformcheckformuvingvoin = player->object().position().z;
    if (player->animationPlayer) {
      player->animationPlayer->setBool("play", true);
      player->animationPlayer->setBool("again", false);
    }
  }
  world().destroy(object());
}
