#pragma once
// Inside the Bullet physics system: the records that stand for the scene's colliders and
// bodies, and the contact bookkeeping. Records live in pools and are reused, so that the
// steps of a running game allocate nothing.
#include <btBulletDynamicsCommon.h>

#include <deque>
#include <optional>
#include <vector>

#include "core/Physics.h"
#include "core/SceneObject.h"
#include "platform/physics/BulletPhysics.h"

namespace vq::bullet {

// Collision groups. Scenery never meets scenery; body colliders meet everything.
enum Group : int { kSceneryGroup = 1, kSceneryTriggerGroup = 2, kBodyGroup = 4, kBodyTriggerGroup = 8 };
inline constexpr int kAllGroups = kSceneryGroup | kSceneryTriggerGroup | kBodyGroup | kBodyTriggerGroup;
inline constexpr int kBodyGroups = kBodyGroup | kBodyTriggerGroup;

// Closest points at most this far apart at the end of a step count as touching (a
// negative threshold reports an end while a body rests).
inline constexpr float kTouching = 0.01f;
// How far apart Bullet keeps contact points (its breaking threshold; 0.02 by default).
// Points up to this far ahead hold a body back before it gets there: with 0.02 a landing
// at 15 m/s (0.3 a step) sank 0.15 into the ground and took half a second to come out.
inline constexpr float kContactReach = 0.4f;
inline constexpr float kAtRest = 1e-4f;

// One collider's Bullet shape, built in place so that a change of size allocates nothing.
class ShapeStore {
 public:
  ShapeStore() {}
  ~ShapeStore() { clear(); }
  ShapeStore(const ShapeStore&) = delete;
  ShapeStore& operator=(const ShapeStore&) = delete;

  // Sizes are the collider's, times the object's scale in the world.
  void build(const Collider& collider, Vec3 scale);
  void clear();
  btCollisionShape* get() const { return shape_; }

 private:
  union {
    btBoxShape box_;
    btSphereShape sphere_;
    btCapsuleShape capsule_;
  };
  btCollisionShape* shape_ = nullptr;
};

struct ColliderSlot {
  Collider* collider = nullptr;  // null while the slot is free
  uint32_t generation = 0;       // rises when the slot is freed
  int body = -1;                 // the body slot it moves with; -1 for scenery
  bool trigger = false;
  bool inWorld = false;   // `object` is in the Bullet world (scenery and followers)
  bool watching = false;  // scenery: its object tells when it moves
  bool moved = false;     // scenery: queued to be placed again before the next step
  uint32_t revision = 0;
  uint64_t stamp = 0;  // a body's collider: the transform stamp its local pose was computed at
  Vec3 scale{1.0f};
  btTransform local = btTransform::getIdentity();  // relative to its body's object
  ShapeStore shape;
  btCollisionObject object;  // scenery and a body's followers; a primary is its body's btRigidBody
};

// A body rests and collides on its first solid collider, the primary: the Bullet body is
// that collider's shape, placed at its centre. Its other colliders follow it as objects
// of their own that nothing pushes: they meet what they touch and push bodies away, but
// do not hold it up. (A compound shape would hold them all, but Bullet tests a compound's
// parts only once their bare bounds overlap, so a body closing in fast would sink a step
// deep into the ground before its contact is found.)
struct BodySlot {
  RigidBody* body = nullptr;
  uint32_t generation = 0;
  bool inWorld = false;
  bool dirty = true;    // the colliders or the mass settings must be rebuilt
  bool manual = false;  // moved here by its velocity: mass 0, or no solid collider
  float mass = 0;
  bool useGravity = false;
  bool freezeRotation = false;
  uint64_t writtenStamp = 0;                       // the object's stamp after the last write of the motion
  int primary = -1;                                // collider slot
  btTransform frame = btTransform::getIdentity();  // the primary's pose relative to the object
  std::vector<int> solids;                         // collider slots, primary first
  std::vector<int> followers;                      // every collider but the primary
  std::vector<int> triggers;
  std::optional<btRigidBody> rigid;
};

// One object's view of one other collider during a step.
struct Link {
  SceneObject* receiver;
  uint32_t receiverGeneration;
  int other;  // collider slot
  uint32_t otherGeneration;
  bool trigger;
  float distance;
  Vec3 point, normal;
  int order;  // when it was first seen in this step's manifolds

  // A trigger of the object and a solid one may touch the same collider: two links.
  bool sameKey(const Link& l) const {
    return receiver == l.receiver && receiverGeneration == l.receiverGeneration && other == l.other &&
           otherGeneration == l.otherGeneration && trigger == l.trigger;
  }
  bool keyBefore(const Link& l) const;
};

enum class Phase : uint8_t { Begin, Stay, End };

struct ContactEvent {
  Link link;
  Phase phase;
  int order;
};

// Room for the contact manifolds and collision algorithms of the busiest stretch of a run,
// the track's travelling volume over its coins and obstacles included (Bullet's own
// default, 4096 of each, takes 4.7 MB and 3 ms to set up). More still
// works: Bullet then takes them from the free lists of BulletAllocator.h.
btDefaultCollisionConstructionInfo gameSizedPools();

// Keeps out pairs that the groups exclude and pairs of one body's own colliders.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace vq::bullet

namespace vq {

struct BulletPhysics::Impl final : TransformWatcher {
  Impl();
  ~Impl();

  // Registry (BulletPhysics.cpp).
  int bodyFor(const SceneObject& object, int excludedBody) const;
  void attach(int colliderSlot);
  void detach(int colliderSlot);
  void reattachBelow(const SceneObject& object, int excludedBody);
  void releaseCollider(int slot);

  // Keeping Bullet in step (BulletSync.cpp).
  void transformChanged(SceneObject& object) override;
  void queueScenery(int colliderSlot);
  void beforeStep();
  void placeMovedScenery();
  void checkBodyColliders(bullet::BodySlot& b);
  void afterStep(float dt);
  void placeScenery(int colliderSlot);
  void rebuildBody(int bodySlot);
  void applyGravitySetting(bullet::BodySlot& b);
  void teleport(bullet::BodySlot& b);
  void placeFollowers(bullet::BodySlot& b);
  btTransform objectPoseOf(const bullet::BodySlot& b) const;
  void computeLocal(int colliderSlot);

  // Contacts (BulletContacts.cpp).
  void collectContacts();
  void addPoint(int a, int b, const btManifoldPoint& point, float distance);
  void addLinks(int self, int other, bool trigger, float distance, Vec3 point, Vec3 normal);
  int colliderOf(const btCollisionObject* object) const;
  void diffContacts();
  void deliver();

  btDefaultCollisionConfiguration configuration{bullet::gameSizedPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  bullet::PairFilter filter;
  Vec3 gravity{0.0f, -9.81f, 0.0f};

  std::deque<bullet::ColliderSlot> colliders;
  std::vector<int> freeColliders;
  std::deque<bullet::BodySlot> bodies;
  std::vector<int> freeBodies;
  std::vector<int> movedScenery;  // collider slots, in the order they were told of

  std::vector<bullet::Link> found, links, previousLinks;
  std::vector<bullet::ContactEvent> events;
};

// The highest transform stamp from object up to (not including) stop.
uint64_t chainStamp(const SceneObject& object, const SceneObject* stop = nullptr);

}  // namespace vq
