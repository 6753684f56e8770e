#include "platform/physics/BulletPhysics.h"

#include <algorithm>

#include "core/World.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/BulletWorld.h"

namespace vq {

using bullet::BodySlot;
using bullet::ColliderSlot;

uint64_t chainStamp(const SceneObject& object, const SceneObject* stop) {
  uint64_t stamp = 0;
  for (const SceneObject* o = &object; o && o != stop; o = o->parent()) stamp = std::max(stamp, o->transformStamp());
  return stamp;
}

btDefaultCollisionConstructionInfo bullet::gameSizedPools() {
  btDefaultCollisionConstructionInfo info;
  // Half an hour of autoplayed runs, powers and deaths included, never has more than 45
  // overlapping pairs or contact manifolds at once: 256 of each (0.3 MB) leave room five
  // times over.
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

bool bullet::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  const int bodyA = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
  const int bodyB = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
  return bodyA < 0 || bodyA != bodyB;
}

BulletPhysics::Impl::Impl() {
  gContactBreakingThreshold = bullet::kContactReach;
  world.setGravity(btVector3(gravity.x, gravity.y, gravity.z));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Moved scenery is updated one object at a time (updateSingleAabb), which costs a third
  // of updating every box at every step.
  world.setForceUpdateAllAabbs(false);
  // The track's travelling volume touches every coin, pick-up and obstacle part over 120
  // of track at once: a few hundred pairs, each seen from both sides.
  found.reserve(4096);
  links.reserve(4096);
  previousLinks.reserve(4096);
  events.reserve(1024);
  movedScenery.reserve(1024);
}

BulletPhysics::Impl::~Impl() {
  for (ColliderSlot& c : colliders) {
    if (c.watching) c.collider->object().unwatchTransform();
    if (c.inWorld) world.removeCollisionObject(&c.object);
  }
  for (BodySlot& b : bodies)
    if (b.inWorld) world.removeRigidBody(&*b.rigid);
}

namespace {
std::unique_ptr<BulletPhysics::Impl> makeImpl() {
  bullet::useGamePools();
  return std::make_unique<BulletPhysics::Impl>();
}
}  // namespace

BulletPhysics::BulletPhysics() : impl_(makeImpl()) {}
BulletPhysics::~BulletPhysics() = default;

Vec3 BulletPhysics::gravity() const {
  return impl_->gravity;
}

void BulletPhysics::setGravity(Vec3 g) {
  impl_->gravity = g;
  impl_->world.setGravity(btVector3(g.x, g.y, g.z));
}

void BulletPhysics::physicsStep(float dt) {
  impl_->beforeStep();
  impl_->world.stepSimulation(dt, 0, dt);
  impl_->afterStep(dt);
  impl_->collectContacts();
  impl_->diffContacts();
  impl_->deliver();
}

void BulletPhysics::addCollider(Collider& collider) {
  if (collider.physicsHandle.slot >= 0) return;
  Impl& m = *impl_;
  int slot;
  if (!m.freeColliders.empty()) {
    slot = m.freeColliders.back();
    m.freeColliders.pop_back();
  } else {
    slot = static_cast<int>(m.colliders.size());
    m.colliders.emplace_back();
  }
  ColliderSlot& c = m.colliders[slot];
  c.collider = &collider;
  c.body = m.bodyFor(collider.object(), -1);
  collider.physicsHandle.slot = slot;
  m.attach(slot);
}

void BulletPhysics::removeCollider(Collider& collider) {
  const int slot = collider.physicsHandle.slot;
  if (slot < 0) return;
  impl_->detach(slot);
  impl_->releaseCollider(slot);
}

void BulletPhysics::colliderChanged(Collider& collider) {
  impl_->queueScenery(collider.physicsHandle.slot);
}

void BulletPhysics::addBody(RigidBody& body) {
  if (body.physicsHandle.slot >= 0) return;
  Impl& m = *impl_;
  int slot;
  if (!m.freeBodies.empty()) {
    slot = m.freeBodies.back();
    m.freeBodies.pop_back();
  } else {
    slot = static_cast<int>(m.bodies.size());
    m.bodies.emplace_back();
  }
  BodySlot& b = m.bodies[slot];
  b.body = &body;
  b.dirty = true;
  b.solids.clear();
  b.triggers.clear();
  b.followers.clear();
  b.primary = -1;
  if (!b.rigid) {
    b.rigid.emplace(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, nullptr));
    b.rigid->setFriction(0);
    b.rigid->setRestitution(0);
    b.rigid->setDamping(0, 0);
  }
  b.rigid->setUserIndex(slot);
  b.rigid->setUserIndex2(-1);
  body.physicsHandle.slot = slot;
  m.reattachBelow(body.object(), -1);
}

void BulletPhysics::removeBody(RigidBody& body) {
  const int slot = body.physicsHandle.slot;
  if (slot < 0) return;
  Impl& m = *impl_;
  BodySlot& b = m.bodies[slot];
  m.reattachBelow(body.object(), slot);
  if (b.inWorld) m.world.removeRigidBody(&*b.rigid);
  b.inWorld = false;
  b.body = nullptr;
  b.generation++;
  body.physicsHandle.slot = -1;
  m.freeBodies.push_back(slot);
}

// The nearest body on the object or above it, other than excludedBody.
int BulletPhysics::Impl::bodyFor(const SceneObject& object, int excludedBody) const {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    for (const auto& component : o->components()) {
      const auto* body = dynamic_cast<const RigidBody*>(component.get());
      if (body && body->physicsHandle.slot >= 0 && body->physicsHandle.slot != excludedBody)
        return body->physicsHandle.slot;
    }
  }
  return -1;
}

// Puts a collider into Bullet as its body (or the lack of one) says.
void BulletPhysics::Impl::attach(int slot) {
  ColliderSlot& c = colliders[slot];
  c.trigger = c.collider->isTrigger();
  c.revision = c.collider->revision();
  if (c.body < 0) {
    c.collider->object().watchTransform(*this);
    c.watching = true;
    placeScenery(slot);
    return;
  }
  BodySlot& b = bodies[c.body];
  (c.trigger ? b.triggers : b.solids).push_back(slot);
  b.dirty = true;
}

void BulletPhysics::Impl::detach(int slot) {
  ColliderSlot& c = colliders[slot];
  if (c.watching) c.collider->object().unwatchTransform();
  c.watching = false;
  c.moved = false;
  if (c.inWorld) world.removeCollisionObject(&c.object);
  c.inWorld = false;
  if (c.body >= 0) {
    BodySlot& b = bodies[c.body];
    // Nothing in Bullet may keep pointing at the shape that is about to go.
    if (b.inWorld && b.primary == slot) {
      world.removeRigidBody(&*b.rigid);
      b.inWorld = false;
    }
    if (b.primary == slot) b.primary = -1;
    std::erase(b.solids, slot);
    std::erase(b.triggers, slot);
    std::erase(b.followers, slot);
    b.dirty = true;
  }
}

// After a body came or went: every collider at or below object finds its body again.
void BulletPhysics::Impl::reattachBelow(const SceneObject& object, int excludedBody) {
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderSlot& c = colliders[i];
    if (!c.collider) continue;
    bool below = false;
    for (const SceneObject* o = &c.collider->object(); o && !below; o = o->parent()) below = o == &object;
    if (!below) continue;
    const int body = bodyFor(c.collider->object(), excludedBody);
    if (body == c.body) continue;
    detach(static_cast<int>(i));
    c.body = body;
    attach(static_cast<int>(i));
  }
}

void BulletPhysics::Impl::releaseCollider(int slot) {
  ColliderSlot& c = colliders[slot];
  c.shape.clear();
  c.collider->physicsHandle.slot = -1;
  c.collider = nullptr;
  c.body = -1;
  c.generation++;
  freeColliders.push_back(slot);
}

}  // namespace vq
