/*
 * Copies y and z without easing; with no target or no run on, the object is left alone.
 */
#include "chase/checkposisonplayer.h"

#include "core/World.h"
#include "run/run.h"

void checkposisonplayer::onLateFrame() {
  const vq::SceneObject* followed = taget.get();
  if (!followed || !world().context<RunState>().isplay) return;
  const vq::Vec3 at = followed->position();
  object().setPosition({object().position().x, at.y, at.z});
}
