/*
 * Copies position and rotation from the first joint that is set and active, else from the nearest
 * ancestor of the given name, on enabling and again late each frame. With no match the object is
 * left as it is.
 */
#include "scene/looks/FollowJoint.h"

namespace {
void putOn(vq::SceneObject& object, const vq::SceneObject& joint) {
  object.setPosition(joint.position());
  object.setRotation(joint.rotation());
}
}  // namespace

void FollowJoint::follow() {
  for (const vq::ObjectRef& ref : joints)
    if (const vq::SceneObject* joint = ref.get(); joint && joint->activeInHierarchy()) {
      putOn(object(), *joint);
      return;
    }
  if (ancestor.empty()) return;
  for (const vq::SceneObject* above = object().parent(); above; above = above->parent())
    if (above->name() == ancestor) {
      putOn(object(), *above);
      return;
    }
}
