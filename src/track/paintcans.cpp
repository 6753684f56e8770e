/*
 * Feeds both trigger events into one switch, which ignores objects of other names and differs only
 * in its flag.
 */
#include "track/paintcans.h"

#include "core/Physics.h"

void paintcans::onTriggerEnter(vq::Collider& other) {
  spray(other, true);
}

void paintcans::onTriggerExit(vq::Collider& other) {
  spray(other, false);
}

void paintcans::spray(const vq::Collider& other, bool on) {
  if (other.object().name() != "pain") return;
  if (vq::SceneObject* effect = PHUN.get()) effect->setActive(on);
}
