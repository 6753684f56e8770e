/*
 * Adds up frame time and, every half second, applies onoff before flipping it, so the first switch
 * hides the child.
 */
#include "track/Cotdien.h"

#include "core/World.h"

void Cotdien::onStart() {
  Child = object().findChild("cd");
}

void Cotdien::onFrame() {
  constexpr float kHalfPeriod = 0.5f;
  time += world().time().dt();
  if (time < kHalfPeriod) return;
  if (vq::SceneObject* light = Child.get()) light->setActive(onoff);
  onoff = !onoff;
  time = 0.0f;
}
