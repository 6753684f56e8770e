/*
 * Waking switches on an entering object's children, not the object itself; on leaving, the object
 * is destroyed whole if isWoken accepts its tag.
 */
#include "track/GoddCPUshow.h"

#include "core/Physics.h"
#include "core/World.h"
#include "track/PickupTags.h"

void GoddCPUshow::onTriggerEnter(vq::Collider& other) {
  vq::SceneObject& o = other.object();
  if (!pickuptags::isWoken(o.tag()) && !o.hasTag(tags::kX2coin)) return;
  for (vq::SceneObject* child : o.children()) child->setActive(true);
}

void GoddCPUshow::onTriggerExit(vq::Collider& other) {
  vq::SceneObject& o = other.object();
  if (pickuptags::isWoken(o.tag())) world().destroy(o);
}
