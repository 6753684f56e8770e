/*
 * Overwrites the object's z with the character's, keeps x and y, and skips the write when equal.
 */
#include "scene/TrackFollower.h"

#include "core/World.h"
#include "run/run.h"

void TrackFollower::onPhysicsStep() {
  const Playermuving* player = world().instance<Playermuving>();
  if (!player) return;
  vq::Vec3 p = object().position();
  const float z = player->object().position().z;
  if (p.z == z) return;
  p.z = z;
  object().setPosition(p);
}
