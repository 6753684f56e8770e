/*
 * Hands the state machine two hand targets on each animation pass, with points from this component
 * and weights from the shared RunState. The magnet and the jetpack act by changing those inputs.
 */
#include "run/IKanimation.h"

#include "core/Animator.h"
#include "core/World.h"
#include "run/RunState.h"

void IKanimation::onAnimationPass() {
  vq::Animator* animator = animationPlayer.get();
  if (!animator) return;
  const RunState& run = world().context<RunState>();
  const auto target = [](const vq::ObjectRef& point, float weight) {
    // An unset point becomes the world's origin with its weight unchanged, so set the point before
    // raising the weight.
    return vq::Animator::HandTarget{weight, point ? point->position() : vq::Vec3(0.0f)};
  };
  animator->setHandTarget(vq::Animator::Hand::Right, target(positionRighHand, run.iklegth));
  animator->setHandTarget(vq::Animator::Hand::Left, target(positionLeftHand, run.iklegth1));
}

void IKanimation::SetIKnamCham() {
  positionRighHand = positionmangnetl;
}

void IKanimation::Deleteikbay() {
  RunState& run = world().context<RunState>();
  if (!run.hutcoin) run.iklegth = 0;
  run.iklegth1 = 0;
}
