#pragma once
// Turning track objects about their own axes.
#include "core/SceneObject.h"

// Turns the object by `degrees` about one of its own axes.
inline void turnAbout(vq::SceneObject& o, vq::Vec3 ownAxis, float degrees) {
  o.setLocalRotation(o.localRotation() * glm::angleAxis(glm::radians(degrees), ownAxis));
}
