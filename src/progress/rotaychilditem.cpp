/*
 * Turns the card's item a little further on each frame while highlighted, at a speed chosen by
 * which showroom list is open.
 */
#include "progress/rotaychilditem.h"

#include <glm/gtc/quaternion.hpp>

#include "core/World.h"
#include "progress/Canvatbuyshop.h"

void rotaychilditem::onStart() {
  if (!child) child = object().findChild("item");
}

void rotaychilditem::onFrame() {
  vq::SceneObject* spun = child.get();
  if (!istrue || !spun) return;
  const bool characters = world().context<ShowroomState>().openshopcharacter;
  const float degrees = (characters ? kCharacterTurn : kBoardTurn) * world().time().dt();
  // Multiplying on the right turns the item about its own axis, whatever tilt it already has.
  spun->setLocalRotation(spun->localRotation() * glm::angleAxis(glm::radians(degrees), vq::kForward));
}
