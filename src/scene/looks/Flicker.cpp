#include "scene/looks/Flicker.h"

#include <cmath>

#include "core/World.h"

void Flicker::onStart() {
  size_ = object().localScale();
}

void Flicker::onFrame() {
  seconds_ += world().time().dt();
  // Two waves out of step, so the flame never settles into a visible beat.
  const float wave = 0.6f * std::sin(seconds_ * 37.0f) + 0.4f * std::sin(seconds_ * 23.0f + 1.3f);
  object().setLocalScale(size_ * vq::Vec3(1.0f - 0.08f * wave, 1.0f + 0.22f * wave, 1.0f - 0.08f * wave));
}
