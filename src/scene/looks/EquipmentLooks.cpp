#include "core/SceneObject.h"
#include "scene/looks/Looks.h"

void addEquipmentLook(vq::SceneObject&) {}

void addEquipmentLooks(vq::SceneObject& root) {
  addEquipmentLook(root);
  for (vq::SceneObject* child : root.children()) addEquipmentLooks(*child);
}
