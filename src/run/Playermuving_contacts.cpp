// What the character does when it touches something: the landing and the surfaces it can
// jump from ("wall": the ground and the walls of the track, "headship": a train's top).
#include "core/Animator.h"
#include "core/SceneObject.h"
#include "run/Playermuving.h"

void Playermuving::onContactBegin(const vq::Contact& contact) {
  if (!isplay) return;
  // Any landing, or any touch of an obstacle, allows the next jump.
  if (object().position().y < 5) delayleftright = false;
  alowjupm = true;
  setBool("down", true);
  if (contact.other->hasTag("wall")) runamin();
}

void Playermuving::onContactStay(const vq::Contact& contact) {
  if (contact.other->hasTag("wall") || contact.other->hasTag("headship")) {
    alowjupm = true;
    runamin();
  }
}
