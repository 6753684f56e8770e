#include "chase/emty.h"

#include "core/Animator.h"

void emty::onStart() {
  emtyplayer = this;
}

void emty::onDestroy() {
  if (emtyplayer == this) emtyplayer = nullptr;
}

void emty::jump() {
  if (animationPlayer) animationPlayer->setBool("jump", true);
}

void emty::ExitJump() {
  if (animationPlayer) animationPlayer->setBool("jump", false);
}
