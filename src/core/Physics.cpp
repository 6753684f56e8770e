/*
 * Passes the enabling and disabling of colliders and bodies, and collider changes, on to the
 * world's physics system; in a world without one, these calls reach nothing.
 */
#include "core/Physics.h"

#include "core/World.h"

namespace vq {

void Collider::onEnable() {
  if (PhysicsSettings* physics = world().services().physics) physics->addCollider(*this);
}

void Collider::onDisable() {
  if (PhysicsSettings* physics = world().services().physics) physics->removeCollider(*this);
}

void Collider::changed() {
  revision_++;
  // A new or copied collider starts with slot -1, so setters called then only bump the revision
  // and never reach world().
  if (physicsHandle.slot < 0) return;
  if (PhysicsSettings* physics = world().services().physics) physics->colliderChanged(*this);
}

void RigidBody::onEnable() {
  if (PhysicsSettings* physics = world().services().physics) physics->addBody(*this);
}

void RigidBody::onDisable() {
  if (PhysicsSettings* physics = world().services().physics) physics->removeBody(*this);
}

}  // namespace vq
