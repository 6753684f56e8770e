/*
 * Switches an entering object off, without destroying it, if it carries kHidecoin.
 */
#include "track/HidecoinEffct.h"

#include "core/Physics.h"
#include "core/SceneObject.h"
#include "run/run.h"

void HidecoinEffct::onTriggerEnter(vq::Collider& other) {
  if (other.object().hasTag(tags::kHidecoin)) other.object().setActive(false);
}
