#include "scene/looks/SceneryLoop.h"

#include "core/World.h"

void SceneryLoop::onLateFrame() {
  if (!player_) player_ = world().find(kPlayer);
  const vq::SceneObject* player = player_.get();
  if (!player) return;
  const auto slots = object().children();
  const float row = slotLength * static_cast<float>(slots.size());
  const float z = player->position().z - object().position().z;
  for (vq::SceneObject* slot : slots) {
    vq::Vec3 at = slot->localPosition();
    // Far behind (or, after a jump back to the start, far ahead): move round the row.
    while (at.z + slotLength < z - behind) at.z += row;
    while (at.z > z - behind + row) at.z -= row;
    slot->setLocalPosition(at);
  }
}
