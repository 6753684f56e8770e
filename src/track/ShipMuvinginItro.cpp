/*
 * Picks an intro train's speed from its object's name, then drives it each frame and wraps it
 * round.
 */
#include "track/ShipMuvinginItro.h"

#include "core/World.h"

void ShipMuvinginItro::onStart() {
  if (object().name() == "Shipmuvingright") speed = -10.0f;
  if (object().name() == "Shipmuvingleft") speed = 10.0f;
}

void ShipMuvinginItro::onFrame() {
  constexpr float kWrapX = 10.0f;
  constexpr float kLoop = 100.0f;
  object().translate({0.0f, 0.0f, speed * world().time().dt()});
  vq::Vec3 at = object().position();
  // The overshoot is kept: x 10.5 becomes -89.5.
  if (at.x >= kWrapX) {
    at.x -= kLoop;
    object().setPosition(at);
  }
}
