/*
 * Plays a burst that widens and turns its object; onEnable() rewinds it and onFrame() advances it
 * until its time is up.
 */
#include "scene/looks/PickupFlash.h"

#include <algorithm>

#include "core/World.h"

void PickupFlash::onEnable() {
  seconds_ = 0.0f;
  pose();
}

void PickupFlash::onFrame() {
  if (seconds_ >= kSeconds) return;
  // Capped so that the last pose is exactly the end: scale 1.25 by 1.1, turned 200 degrees.
  seconds_ = std::min(seconds_ + world().time().dt(), kSeconds);
  pose();
}

void PickupFlash::pose() {
  const float t = seconds_ / kSeconds;
  // Quick at first, slowing as it spreads.
  const float spread = 1.0f - (1.0f - t) * (1.0f - t);
  object().setLocalScale(vq::Vec3(0.35f + 0.9f * spread, 0.6f + 0.5f * spread, 0.35f + 0.9f * spread));
  object().setLocalEulerAngles({0.0f, 200.0f * spread, 0.0f});
}
