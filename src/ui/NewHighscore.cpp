/*
 * Steps the sign forward while it is too far from its target, and offers the step back as a named
 * operation.
 */
#include "ui/NewHighscore.h"

#include <glm/geometric.hpp>

#include "core/World.h"

void NewHighscore::onFrame() {
  const vq::SceneObject* target = getnewPosition.get();
  // Without a target the sign stands still.
  if (!target || glm::distance(object().position(), target->position()) <= kStopWithin) return;
  object().translate(vq::Vec3(0.0f, 0.0f, -world().time().dt()));
}

void NewHighscore::backtotranform() {
  object().translate(vq::Vec3(0.0f, 0.0f, kBack));
}

std::span<const vq::Operation> NewHighscore::operations() const {
  static constexpr vq::Operation ops[] = {
      vq::operation<&NewHighscore::backtotranform>("backtotranform"),
  };
  return ops;
}
