#include "scene/looks/FollowJoint.h"

void FollowJoint::follow() {
  for (const vq::ObjectRef& ref : joints)
    if (const vq::SceneObject* joint = ref.get(); joint && joint->activeInHierarchy()) {
      object().setPosition(joint->position());
      object().setRotation(joint->rotation());
      return;
    }
}
