/*
 * Copies the target's x and z each frame but takes the height from the player's y.
 */
#include "track/shader.h"

#include "core/World.h"
#include "run/run.h"

void shader::onFrame() {
  constexpr float kHighAbove = 4.0f;
  constexpr float kRoofHeight = 3.0f;
  constexpr float kGroundHeight = 0.1f;
  const vq::SceneObject* target = playertaget.get();
  const Playermuving* player = world().instance<Playermuving>();
  if (!target || !player || !world().context<RunState>().isplay) return;
  const vq::Vec3 at = target->position();
  // At exactly y 4 the shadow is still at 0.1.
  const float y = player->object().position().y > kHighAbove ? kRoofHeight : kGroundHeight;
  object().setPosition({at.x, y, at.z});
}
