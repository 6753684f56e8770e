/*
 * Hands a component's work to the world it reaches through its object, so changing the enabled
 * flag or using routines needs a component already attached to one.
 */
#include "core/Component.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/World.h"

namespace vq {

World& Component::world() const {
  return object_->world();
}

bool Component::isActiveAndEnabled() const {
  return live_;
}

void Component::setEnabled(bool on) {
  // An unchanged flag returns before the world is told, so repeated calls cause no second notice.
  if (enabled_ == on) return;
  enabled_ = on;
  world().componentEnabledChanged(*this);
}

RoutineId Component::startRoutine(Routine routine) {
  if (!object_->activeInHierarchy()) {
    log("Routine not started: object \"", object_->name(), "\" is inactive");
    return {};
  }
  return world().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
  world().scheduler().stop(id);
}

void Component::stopAllRoutines() {
  world().scheduler().stopAll(*this);
}

bool Component::invoke(std::string_view name) {
  // With duplicate names the first one listed wins.
  for (const Operation& op : operations()) {
    if (op.name == name) {
      op.call(*this);
      return true;
    }
  }
  return false;
}

}  // namespace vq
