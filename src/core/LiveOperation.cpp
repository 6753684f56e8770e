/*
 * Walks the world's objects for a live component by its type name.
 */
#include "core/LiveOperation.h"

#include "core/Fault.h"
#include "core/World.h"

namespace vq {

Component* findLive(const World& world, std::string_view type) {
  Component* found = nullptr;
  world.forEachObject([&](const SceneObject& o) {
    // Returning cannot stop the walk, so this keeps the first match.
    if (found) return;
    for (const auto& c : o.components())
      if (c->isActiveAndEnabled() && typeName(*c) == type) {
        found = c.get();
        return;
      }
  });
  return found;
}

}  // namespace vq
