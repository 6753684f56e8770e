#pragma once
// The physics system on Bullet. At every physics step it brings Bullet in line with the
// scene (bodies the game moved or gave a velocity, scenery the game moved, colliders
// added, removed or changed), steps it, writes the bodies' motion back to their objects,
// and then delivers the contacts and triggers of the step.
//
// Contacts, as the game sees them:
// - Two colliders touch when their closest points are at most 0.01 apart where the step
//   has left them (a body that jumps off the ground has left it after the step that lifts
//   it); a pair is a trigger pair when either collider is a trigger. Colliders of one
//   body never meet.
// - Each side hears of the other collider: the object that owns the collider and, when
//   the collider sits below the object of its rigid body, that body's object as well (a
//   character hears of what its child colliders touch). However many of one object's
//   colliders touch the same other collider, that object gets one begin (enter), then a
//   stay at every step, then one end (exit) when the last of them lets go.
// - Messages are buffered during the step and delivered after it, to the live components
//   of each object, in an order that depends only on the scene's history.
// - A collider that is disabled or destroyed while touching sends nothing more; the
//   other side gets no end for it.
// Bodies: a mass of 0, or a body without solid colliders, moves only by its velocity
// (and gravity, when on): nothing pushes it. Speeds under 1e-4 m/s read as 0, as at rest.
#include <memory>

#include "core/FrameSystem.h"
#include "core/Physics.h"

namespace vq {

class BulletPhysics final : public FrameSystem, public PhysicsSettings {
 public:
  BulletPhysics();
  ~BulletPhysics() override;
  BulletPhysics(const BulletPhysics&) = delete;
  BulletPhysics& operator=(const BulletPhysics&) = delete;

  void physicsStep(float dt) override;

  Vec3 gravity() const override;
  void setGravity(Vec3 g) override;
  void addCollider(Collider& collider) override;
  void removeCollider(Collider& collider) override;
  void colliderChanged(Collider& collider) override;
  void addBody(RigidBody& body) override;
  void removeBody(RigidBody& body) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace vq
