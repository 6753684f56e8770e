#include "scene/TrackFollower.h"

#include "core/SceneObject.h"
#include "run/Playermuving.h"

void TrackFollower::onPhysicsStep() {
  const Playermuving* player = Playermuving::player;
  if (!player) return;
  vq::Vec3 p = object().position();
  const float z = player->object().position().z;
  if (p.z == z) return;
  p.z = z;
  object().setPosition(p);
}
