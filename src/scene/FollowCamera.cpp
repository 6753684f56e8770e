/*
 * Finds the character once, then eases the camera towards its offset place, or towards the
 * origin's while there is none.
 */
#include "scene/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "core/Camera.h"
#include "core/World.h"

void FollowCamera::onLateFrame() {
  if (!player_) player_ = world().find(kPlayer);
  const vq::SceneObject* player = player_.get();
  const vq::Vec3 target = player ? player->position() : vq::Vec3(0.0f);
  const vq::Vec3 wanted = target + offset;
  vq::Vec3 eye = object().position();
  const float dt = std::min(world().time().unscaledDt(), 0.1f);
  // The first frame, or one without elapsed time, snaps straight into place.
  if (!placed_ || dt <= 0.0f) {
    eye = wanted;
    placed_ = true;
  } else {
    // Frame-rate independent: at rate 8, a 0.1 s step, the longest allowed, closes about 55% of
    // the gap.
    const float ease = 1.0f - std::exp(-easeRate * dt);
    eye.x += (wanted.x - eye.x) * ease;
    eye.y += (wanted.y - eye.y) * ease;
    eye.z = wanted.z;
  }
  // Half way between the camera and the character across, a little above it, 4 ahead.
  const vq::Vec3 look{eye.x * 0.5f + target.x * 0.5f, target.y + 0.5f, target.z + 4.0f};
  object().setPosition(eye);
  object().lookAt(look);
}

void buildFollowCamera(vq::World& world) {
  vq::SceneObject& o = world.create("followcamera");
  o.setTag("MainCamera");
  o.add<vq::Camera>().farClip = 200.0f;
  o.add<FollowCamera>();
}
