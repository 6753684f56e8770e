// Keeping Bullet and the scene in step: before a step, what the game changed goes into
// Bullet; after it, the bodies' motion goes back to their objects.
#include <algorithm>
#include <cmath>
#include <new>

#include "platform/physics/BulletWorld.h"

namespace vq {

using bullet::BodySlot;
using bullet::ColliderSlot;

namespace {

btVector3 toBullet(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
Vec3 fromBullet(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
// Bullet's quaternion takes w last, while Quat takes it first, as the way back in afterStep shows.
btQuaternion toBullet(Quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}

// Multiplies the sizes of the local scales up to the root, signs dropped: a scale of 2 under a
// parent of -3 gives 6 on that axis. Rotations between the levels are ignored.
Vec3 worldScale(const SceneObject& object) {
  Vec3 scale(1.0f);
  for (const SceneObject* o = &object; o; o = o->parent()) scale *= glm::abs(o->localScale());
  return scale;
}

// Where the collider's centre is in the world, with its object's rotation.
btTransform colliderPose(const Collider& collider) {
  const SceneObject& o = collider.object();
  // The centre goes through the full matrix, so scale moves it. The pose itself carries no scale;
  // that goes into the shape.
  const Vec3 centre = Vec3(o.localToWorld() * glm::vec4(collider.center(), 1.0f));
  return btTransform(toBullet(o.rotation()), toBullet(centre));
}

btTransform objectPose(const SceneObject& o) {
  return btTransform(toBullet(o.rotation()), toBullet(o.position()));
}

// Works per component: (0.00005, -3, 0) becomes (0, -3, 0), so a slow drift on one axis is dropped
// while the fall goes on.
Vec3 settled(Vec3 v) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(v[i]) < bullet::kAtRest) v[i] = 0;
  return v;
}

}  // namespace

// Constructs the shape inside the union, ending the previous one first because they share the same
// storage.
void bullet::ShapeStore::build(const Collider& collider, Vec3 scale) {
  clear();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    const Vec3 half = glm::abs(box->size() * scale) * 0.5f;
    shape_ = new (&box_) btBoxShape(toBullet(half));
    // Margin 0: with Bullet's default margin a capsule hops at every seam between boxes.
    shape_->setMargin(0);
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    // A Bullet sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 2,
    // 3) gives 1.5.
    shape_ = new (&sphere_) btSphereShape(std::abs(sphere->radius()) * std::max({scale.x, scale.y, scale.z}));
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    // Height 2 and radius 0.5 leave 1 between the end spheres. Height 0.8 with that radius would
    // leave -0.2, which is held at 0 and makes a plain sphere.
    const float radius = std::abs(capsule->radius()) * std::max(scale.x, scale.z);
    const float height = std::abs(capsule->height()) * scale.y;
    // Bullet's height is the distance between the centres of the two end spheres.
    shape_ = new (&capsule_) btCapsuleShape(radius, std::max(height - 2 * radius, 0.0f));
  } else {
    // Any other collider type becomes a point, so get() is never null after a build.
    shape_ = new (&sphere_) btSphereShape(0.0f);
  }
}

// The destructor is virtual, so the base pointer ends whichever shape is there. Nothing is freed,
// since the memory belongs to the union; an empty store is left as it is.
void bullet::ShapeStore::clear() {
  if (shape_) shape_->~btCollisionShape();
  shape_ = nullptr;
}

void BulletPhysics::Impl::placeScenery(int slot) {
  ColliderSlot& c = colliders[slot];
  const Collider& collider = *c.collider;
  const SceneObject& o = collider.object();
  const Vec3 scale = worldScale(o);
  // A mere move or turn keeps the shape and its place in the world. A new size, revision or
  // trigger state needs the object taken out and added again, since shape and collision group are
  // fixed at that point.
  const bool rebuild = !c.inWorld || c.revision != collider.revision() || c.trigger != collider.isTrigger() ||
                       scale != c.scale || !c.shape.get();
  c.moved = false;
  c.object.setWorldTransform(colliderPose(collider));
  if (!rebuild) {
    // Sleeping objects are passed over by Bullet's own update of the bounds, so a moved one must
    // be updated here or it would be found at its old place.
    world.updateSingleAabb(&c.object);
    return;
  }
  if (c.inWorld) world.removeCollisionObject(&c.object);
  c.trigger = collider.isTrigger();
  c.revision = collider.revision();
  c.scale = scale;
  c.shape.build(collider, scale);
  c.object.setCollisionShape(c.shape.get());
  c.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  c.object.setFriction(0);
  c.object.setRestitution(0);
  // -1 means no body, which lets PairFilter pass its pairs with every body; the second index leads
  // back to the slot.
  c.object.setUserIndex(-1);
  c.object.setUserIndex2(slot);
  c.object.forceActivationState(ISLAND_SLEEPING);
  world.addCollisionObject(&c.object, c.trigger ? bullet::kSceneryTriggerGroup : bullet::kSceneryGroup,
                           bullet::kBodyGroups);
  c.inWorld = true;
}

// The collider's pose relative to its body's object.
void BulletPhysics::Impl::computeLocal(int slot) {
  ColliderSlot& c = colliders[slot];
  const SceneObject& bodyObject = bodies[c.body].body->object();
  // Without rotation, an object at (10, 0, 0) and a collider centre at (10, 1, 0) give (0, 1, 0).
  c.local = objectPose(bodyObject).inverse() * colliderPose(*c.collider);
  // Stops below the body's object: the body's own motion leaves the local pose valid and must not
  // cause a rebuild.
  c.stamp = chainStamp(c.collider->object(), &bodyObject);
}

// Takes the body out of Bullet, picks its primary again, rebuilds its shapes and followers, then
// sets mass, pose and velocity before adding it back.
void BulletPhysics::Impl::rebuildBody(int slot) {
  BodySlot& b = bodies[slot];
  RigidBody& body = *b.body;
  btRigidBody& rigid = *b.rigid;
  if (b.inWorld) world.removeRigidBody(&rigid);
  b.inWorld = false;

  b.primary = b.solids.empty() ? -1 : b.solids.front();
  b.followers.clear();
  for (int s : b.solids)
    if (s != b.primary) b.followers.push_back(s);
  for (int s : b.triggers) b.followers.push_back(s);

  for (int s : b.solids) {
    ColliderSlot& c = colliders[s];
    c.revision = c.collider->revision();
    c.scale = worldScale(c.collider->object());
    c.shape.build(*c.collider, c.scale);
    computeLocal(s);
  }
  for (int s : b.triggers) {
    ColliderSlot& c = colliders[s];
    c.revision = c.collider->revision();
    c.scale = worldScale(c.collider->object());
    c.shape.build(*c.collider, c.scale);
    computeLocal(s);
  }
  for (int s : b.followers) {
    ColliderSlot& c = colliders[s];
    if (c.inWorld) world.removeCollisionObject(&c.object);
    c.object.setCollisionShape(c.shape.get());
    c.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                               (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    c.object.setFriction(0);
    c.object.setRestitution(0);
    // The shared body slot is what PairFilter compares to keep one body's colliders from meeting.
    c.object.setUserIndex(slot);
    c.object.setUserIndex2(s);
    // Keeps the follower active, so Bullet refreshes its bounds at each step after placeFollowers
    // has moved it.
    c.object.forceActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(&c.object, c.trigger ? bullet::kBodyTriggerGroup : bullet::kBodyGroup, bullet::kAllGroups);
    c.inWorld = true;
  }

  // These copies are what beforeStep compares with the game's values to notice a change.
  b.mass = body.mass;
  b.useGravity = body.useGravity;
  b.freezeRotation = body.freezeRotation;
  b.manual = body.mass <= 0 || b.primary < 0;
  b.frame = b.primary >= 0 ? colliders[b.primary].local : btTransform::getIdentity();
  if (b.primary >= 0) rigid.setCollisionShape(colliders[b.primary].shape.get());
  if (b.manual) {
    // A mass of 0 makes Bullet set the static flag, so the flags are corrected to kinematic after
    // this call, not before.
    rigid.setMassProps(0, btVector3(0, 0, 0));
    rigid.setCollisionFlags((rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia(0, 0, 0);
    rigid.getCollisionShape()->calculateLocalInertia(body.mass, inertia);
    rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setMassProps(body.mass, inertia);
    rigid.updateInertiaTensor();
  }
  const btScalar turning = body.freezeRotation ? 0 : 1;
  rigid.setAngularFactor(btVector3(turning, turning, turning));
  rigid.forceActivationState(DISABLE_DEACTIVATION);
  // Needs the frame set above, as the pose is built from it.
  teleport(b);
  rigid.setLinearVelocity(b.manual ? btVector3(0, 0, 0) : toBullet(body.velocity()));
  rigid.setAngularVelocity(btVector3(0, 0, 0));
  // Without a solid collider there is no shape to add. The record still moves its trigger
  // followers.
  if (b.primary >= 0) {
    world.addRigidBody(&rigid, bullet::kBodyGroup, bullet::kAllGroups);
    b.inWorld = true;
  }
  applyGravitySetting(b);
  b.dirty = false;
}

// The flag keeps Bullet from putting the world's gravity on this body, both when it is added and
// when the world's gravity is set.
void BulletPhysics::Impl::applyGravitySetting(BodySlot& b) {
  btRigidBody& rigid = *b.rigid;
  if (b.useGravity) {
    rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(toBullet(gravity));
  } else {
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(btVector3(0, 0, 0));
  }
}

// Both transforms are set so that Bullet sees no motion between them and derives no velocity for a
// kinematic body from the jump.
void BulletPhysics::Impl::teleport(BodySlot& b) {
  const btTransform pose = objectPose(b.body->object()) * b.frame;
  b.rigid->setWorldTransform(pose);
  b.rigid->setInterpolationWorldTransform(pose);
}

// Undoes teleport: the rigid body sits at object * frame, so multiplying by the inverse frame
// gives the object's pose.
btTransform BulletPhysics::Impl::objectPoseOf(const BodySlot& b) const {
  return b.rigid->getWorldTransform() * b.frame.inverse();
}

void BulletPhysics::Impl::placeFollowers(BodySlot& b) {
  const btTransform pose = objectPoseOf(b);
  for (int s : b.followers) colliders[s].object.setWorldTransform(pose * colliders[s].local);
}

void BulletPhysics::Impl::transformChanged(SceneObject& object) {
  for (const auto& component : object.components())
    if (const auto* collider = dynamic_cast<const Collider*>(component.get()))
      queueScenery(collider->physicsHandle.slot);
}

void BulletPhysics::Impl::queueScenery(int slot) {
  if (slot < 0) return;
  ColliderSlot& c = colliders[slot];
  // Body colliders are left to checkBodyColliders. The moved flag keeps a slot from being queued
  // twice, however often its object changes before the step.
  if (c.body >= 0 || c.moved) return;
  c.moved = true;
  movedScenery.push_back(slot);
}

// In the order of the slots, as a walk over all of them would: Bullet finds the new pairs
// of a moved collider as its bounds are updated, and the order of the pairs is the order
// of the contacts.
void BulletPhysics::Impl::placeMovedScenery() {
  std::sort(movedScenery.begin(), movedScenery.end());
  for (int slot : movedScenery)
    // A slot freed since, or placed afresh, has nothing left to do.
    if (colliders[slot].moved) placeScenery(slot);
  movedScenery.clear();
}

void BulletPhysics::Impl::checkBodyColliders(BodySlot& b) {
  const SceneObject& bodyObject = b.body->object();
  for (const std::vector<int>* list : {&b.solids, &b.triggers})
    for (int s : *list) {
      const ColliderSlot& c = colliders[s];
      // Catches a changed collider, or a move of an object between it and the body, either of
      // which makes the stored shape or local pose stale.
      if (c.revision != c.collider->revision() || chainStamp(c.collider->object(), &bodyObject) > c.stamp)
        b.dirty = true;
    }
}

void BulletPhysics::Impl::beforeStep() {
  placeMovedScenery();
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodySlot& b = bodies[i];
    if (!b.body) continue;
    RigidBody& body = *b.body;
    checkBodyColliders(b);
    // Worked out afresh, since the game may have changed the mass since the last rebuild. While a
    // body stays manual, a change from 0 to -1 needs no rebuild.
    const bool manual = body.mass <= 0 || b.solids.empty();
    if (b.dirty || manual != b.manual || (!manual && body.mass != b.mass) || body.freezeRotation != b.freezeRotation)
      rebuildBody(static_cast<int>(i));
    if (body.useGravity != b.useGravity) {
      b.useGravity = body.useGravity;
      applyGravitySetting(b);
    }
    // afterStep records the stamp its own writes left, so a higher one means that something else
    // has moved the object or a parent since.
    if (b.manual || chainStamp(body.object()) > b.writtenStamp) teleport(b);
    // Comes after rebuild and teleport, so a velocity set by the game is the last word before the
    // step. Manual bodies read theirs in afterStep.
    if (body.takeVelocitySet() && !b.manual) b.rigid->setLinearVelocity(toBullet(body.velocity()));
    placeFollowers(b);
  }
}

void BulletPhysics::Impl::afterStep(float dt) {
  for (BodySlot& b : bodies) {
    if (!b.body) continue;
    RigidBody& body = *b.body;
    SceneObject& o = body.object();
    if (b.manual) {
      Vec3 v = body.velocity();
      // Gravity is added before the move: from rest, with dt 0.02 and -9.81, v becomes -0.1962 and
      // the object drops 0.003924 in this step.
      if (b.useGravity) v += gravity * dt;
      o.setPosition(o.position() + v * dt);
      body.syncVelocity(v);
      teleport(b);
    } else {
      const btTransform pose = objectPoseOf(b);
      o.setPosition(fromBullet(pose.getOrigin()));
      // With rotation frozen the object keeps the rotation the game gave it, free of rounding from
      // the trip through Bullet.
      if (!b.freezeRotation) {
        const btQuaternion q = pose.getRotation();
        o.setRotation(Quat(q.w(), q.x(), q.y(), q.z()));
      }
      const Vec3 v = settled(fromBullet(b.rigid->getLinearVelocity()));
      // Bullet gets the settled value too, so it starts the next step from the same velocity the
      // game reads.
      b.rigid->setLinearVelocity(toBullet(v));
      body.syncVelocity(v);
    }
    // The contacts of the step are judged where it left everything.
    placeFollowers(b);
    // Must follow the writes above; taken earlier, the body's own motion would look like a move by
    // the game and teleport it at the next step.
    b.writtenStamp = chainStamp(o);
  }
}

}  // namespace vq
