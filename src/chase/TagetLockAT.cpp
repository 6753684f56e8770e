/*
 * Eases height and x from the object's own last position, while z is copied outright.
 */
#include "chase/TagetLockAT.h"

#include <algorithm>
#include <cmath>

#include "core/World.h"

void TagetLockAT::onLateFrame() {
  const vq::SceneObject* followed = TAGETPLAYER.get();
  if (!followed) return;
  const vq::Vec3 at = followed->position();
  const vq::Vec3 from = object().position();
  const float dt = world().time().dt();
  wantedHeight = at.y + height;
  wantedHeight1 = at.x + height1;
  // At rate 2 a frame of 0.5 s closes 1 - e^-1, about 63% of the gap.
  currentHeight = from.y + (wantedHeight - from.y) * (1 - std::exp(-heightDamping * dt));
  currentHeight1 = from.x + (wantedHeight1 - from.x) * (1 - std::exp(-heightDamping1 * dt));
  // Only the stored height is clamped, so the next frame eases from within the limits.
  object().setPosition({currentHeight1, std::clamp(currentHeight, kLowest, kHighest), at.z});
}
