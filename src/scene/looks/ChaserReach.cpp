/*
 * Blends each arm from the rotation it has towards its hand's target, by a weight that is itself
 * eased so the reach grows and fades gradually. The figure has to write a fresh pose first in each
 * frame; otherwise the blends would pile up and carry the arm all the way to the target.
 */
#include "scene/looks/ChaserReach.h"

#include <algorithm>
#include <cmath>

#include "core/Animator.h"
#include "core/World.h"

namespace {
constexpr float kReachRate = 8.0f;  // per second
constexpr vq::Animator::Hand kHands[] = {vq::Animator::Hand::Left, vq::Animator::Hand::Right};
}  // namespace

void ChaserReach::findJoints() {
  arms_[0] = object().findChild("figure/hips/torso/armL");
  arms_[1] = object().findChild("figure/hips/torso/armR");
}

void ChaserReach::onLateFrame() {
  const vq::Animator* animator = object().get<vq::Animator>();
  const float dt = world().time().dt();
  if (!animator || dt <= 0.0f) return;
  const float ease = 1.0f - std::exp(-kReachRate * dt);
  for (int i = 0; i < 2; ++i) {
    const vq::Animator::HandTarget target = animator->handTarget(kHands[i]);
    reach_[i] += (std::clamp(target.positionWeight, 0.0f, 1.0f) - reach_[i]) * ease;
    vq::SceneObject* arm = arms_[i].get();
    if (reach_[i] < 0.001f || !arm || !arm->parent()) continue;
    // The arm hangs along its own -y: turn that axis toward the target, in the frame of
    // the torso it hangs from.
    const vq::Vec3 toward = glm::inverse(arm->parent()->rotation()) * (target.position - arm->position());
    // A target at the shoulder gives no direction, and normalizing a zero vector would yield NaN.
    if (glm::length(toward) < 1e-4f) continue;
    const vq::Vec3 d = glm::normalize(toward);
    // Straight down gives pitch 0, the arm at rest; straight ahead, d = (0, 0, 1), gives -90 with
    // yaw 0.
    const float pitch = -glm::degrees(std::atan2(std::sqrt(d.x * d.x + d.z * d.z), -d.y));
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    arm->setLocalRotation(glm::slerp(arm->localRotation(), vq::quatFromEuler({pitch, yaw, 0.0f}), reach_[i]));
  }
}
