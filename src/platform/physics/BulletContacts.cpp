// Contacts: the touching manifold points of a step become links between an object and
// another collider; comparing them with the last step's gives begins, stays and ends,
// which are delivered once the step is over.
#include <algorithm>
#include <exception>

#include "core/Log.h"
#include "platform/physics/BulletWorld.h"

namespace vq {

using bullet::ColliderSlot;
using bullet::ContactEvent;
using bullet::Link;
using bullet::Phase;

bool bullet::Link::keyBefore(const Link& l) const {
  if (receiver != l.receiver) return std::less<const SceneObject*>()(receiver, l.receiver);
  if (receiverGeneration != l.receiverGeneration) return receiverGeneration < l.receiverGeneration;
  if (other != l.other) return other < l.other;
  if (otherGeneration != l.otherGeneration) return otherGeneration < l.otherGeneration;
  return trigger < l.trigger;
}

// The collider slot behind a manifold's object; a body's own is its primary collider.
int BulletPhysics::Impl::colliderOf(const btCollisionObject* object) const {
  if (object->getUserIndex2() >= 0) return object->getUserIndex2();
  const int body = object->getUserIndex();
  return body < 0 ? -1 : bodies[body].primary;
}

// Bullet finds its points where the bodies stood when the step began; what touches is
// judged where the step has left them. Otherwise the ground a jump has just left would
// still touch for one more step. Only the distance along the normal counts, or a body
// sliding sideways would lose its points to Bullet's drift test. A clear overlap at the
// start of the step counts too, even when the step has pushed the two apart.
void BulletPhysics::Impl::collectContacts() {
  found.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btTransform& poseA = m->getBody0()->getWorldTransform();
    const btTransform& poseB = m->getBody1()->getWorldTransform();
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      const btScalar distance = (poseA(point.m_localPointA) - poseB(point.m_localPointB)).dot(point.m_normalWorldOnB);
      if (distance > bullet::kTouching && point.getDistance() >= -bullet::kTouching) continue;
      const int a = colliderOf(m->getBody0());
      const int b = colliderOf(m->getBody1());
      if (a >= 0 && b >= 0) addPoint(a, b, point, distance);
    }
  }
}

void BulletPhysics::Impl::addPoint(int a, int b, const btManifoldPoint& point, float distance) {
  const bool trigger = colliders[a].trigger || colliders[b].trigger;
  const btVector3& onB = point.getPositionWorldOnB();
  const btVector3& normalOnB = point.m_normalWorldOnB;
  const Vec3 position(onB.x(), onB.y(), onB.z());
  // Bullet's normal points from B towards A: what A sees as "from the other towards me".
  const Vec3 normal(normalOnB.x(), normalOnB.y(), normalOnB.z());
  addLinks(a, b, trigger, distance, position, normal);
  addLinks(b, a, trigger, distance, position, -normal);
}

void BulletPhysics::Impl::addLinks(int self, int other, bool trigger, float distance, Vec3 point, Vec3 normal) {
  const ColliderSlot& s = colliders[self];
  const ColliderSlot& o = colliders[other];
  SceneObject& owner = s.collider->object();
  found.push_back({&owner, owner.generation(), other, o.generation, trigger, distance, point, normal,
                   static_cast<int>(found.size())});
  if (s.body >= 0) {
    SceneObject& bodyObject = bodies[s.body].body->object();
    if (&bodyObject != &owner)
      found.push_back({&bodyObject, bodyObject.generation(), other, o.generation, trigger, distance, point, normal,
                       static_cast<int>(found.size())});
  }
}

void BulletPhysics::Impl::diffContacts() {
  // One link per object and other collider: the first seen, with the deepest point.
  std::sort(found.begin(), found.end(), [](const Link& x, const Link& y) {
    if (!x.sameKey(y)) return x.keyBefore(y);
    return x.order < y.order;
  });
  links.clear();
  for (const Link& l : found) {
    if (!links.empty() && links.back().sameKey(l)) {
      Link& kept = links.back();
      if (l.distance < kept.distance) {
        kept.distance = l.distance;
        kept.point = l.point;
        kept.normal = l.normal;
      }
      continue;
    }
    links.push_back(l);
  }

  events.clear();
  const int ends = static_cast<int>(found.size());
  size_t i = 0, j = 0;
  while (i < links.size() || j < previousLinks.size()) {
    if (j == previousLinks.size() || (i < links.size() && links[i].keyBefore(previousLinks[j]))) {
      events.push_back({links[i], Phase::Begin, links[i].order});
      i++;
    } else if (i == links.size() || previousLinks[j].keyBefore(links[i])) {
      events.push_back({previousLinks[j], Phase::End, ends + previousLinks[j].order});
      j++;
    } else {
      events.push_back({links[i], Phase::Stay, links[i].order});
      i++;
      j++;
    }
  }
  std::sort(events.begin(), events.end(),
            [](const ContactEvent& x, const ContactEvent& y) { return x.order < y.order; });
  std::swap(links, previousLinks);
}

void BulletPhysics::Impl::deliver() {
  for (const ContactEvent& e : events) {
    SceneObject& receiver = *e.link.receiver;
    if (!receiver.isAlive() || receiver.generation() != e.link.receiverGeneration) continue;
    for (size_t k = 0; k < receiver.components().size(); ++k) {
      // Earlier handlers may have disabled or freed the other collider.
      const ColliderSlot& other = colliders[e.link.other];
      if (!other.collider || other.generation != e.link.otherGeneration) break;
      Component& c = *receiver.components()[k];
      if (!c.isActiveAndEnabled()) continue;
      try {
        if (e.link.trigger) {
          if (e.phase == Phase::Begin) c.onTriggerEnter(*other.collider);
          if (e.phase == Phase::Stay) c.onTriggerStay(*other.collider);
          if (e.phase == Phase::End) c.onTriggerExit(*other.collider);
        } else {
          const Contact contact{other.collider, &other.collider->object(), e.link.point, e.link.normal};
          if (e.phase == Phase::Begin) c.onContactBegin(contact);
          if (e.phase == Phase::Stay) c.onContactStay(contact);
          if (e.phase == Phase::End) c.onContactEnd(contact);
        }
      } catch (const std::exception& error) {
        log("Exception in a contact handler of \"", receiver.name(), "\": ", error.what());
      }
    }
  }
}

}  // namespace vq
