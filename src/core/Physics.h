#pragma once
// Physics as the game sees it: rigid bodies, box, capsule and sphere colliders, and the
// global gravity. The components hold the state; the physics system (Bullet) keeps its
// bodies in step with them at every physics step and delivers contacts and triggers.
// Colliders without a rigid body on their object or an ancestor are static scenery that
// follows its object when the game moves it; colliders below a rigid body move with it.
// Colliders and bodies take part while they are enabled on an active object.
#include <cstdint>
#include <utility>

#include "core/Component.h"
#include "core/Math.h"

namespace vq {

// The physics system's record of a component; a copy of the component starts without one.
struct PhysicsHandle {
  int slot = -1;
  PhysicsHandle() = default;
  PhysicsHandle(const PhysicsHandle&) {}
  PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }
};

class Collider : public Component {
 public:
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c) {
    center_ = c;
    changed();
  }
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on) {
    trigger_ = on;
    changed();
  }
  // Bumped by every change of shape or kind; the physics system rebuilds on a change.
  uint32_t revision() const { return revision_; }

  void onEnable() override;
  void onDisable() override;
  PhysicsHandle physicsHandle;

 protected:
  // Bumps the revision and tells the physics system.
  void changed();

 private:
  Vec3 center_{0.0f};
  bool trigger_ = false;
  uint32_t revision_ = 0;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 s) {
    size_ = s;
    changed();
  }

 private:
  Vec3 size_{1.0f};
};

// Upright (along y): height is the whole length, end caps included.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  void setShape(float radius, float height) {
    radius_ = radius;
    height_ = height;
    changed();
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
 public:
  float radius() const { return radius_; }
  void setRadius(float r) {
    radius_ = r;
    changed();
  }

 private:
  float radius_ = 0.5f;
};

class RigidBody : public ComponentOf<RigidBody> {
 public:
  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v) {
    velocity_ = v;
    velocitySet_ = true;
  }
  // 0 means "not pushed around by what it touches", not a static body.
  float mass = 1.0f;
  bool useGravity = true;
  bool freezeRotation = true;

  // For the physics system: a velocity the game set since the last step.
  bool takeVelocitySet() { return std::exchange(velocitySet_, false); }
  void syncVelocity(Vec3 v) { velocity_ = v; }

  void onEnable() override;
  void onDisable() override;
  PhysicsHandle physicsHandle;

 private:
  Vec3 velocity_{0.0f};
  bool velocitySet_ = false;
};

// The physics system as the components reach it through World::services().physics: the
// global gravity (m/s², (0, -9.81, 0) at start), and the membership of colliders and
// bodies, which join and leave by themselves as they are enabled and disabled. Install it
// before the scene is built.
class PhysicsSettings {
 public:
  virtual ~PhysicsSettings() = default;
  virtual Vec3 gravity() const = 0;
  virtual void setGravity(Vec3 g) = 0;

  virtual void addCollider(Collider& collider) = 0;
  virtual void removeCollider(Collider& collider) = 0;
  // A collider taking part changed its shape, centre or kind.
  virtual void colliderChanged(Collider& collider) = 0;
  virtual void addBody(RigidBody& body) = 0;
  virtual void removeBody(RigidBody& body) = 0;
};

}  // namespace vq
