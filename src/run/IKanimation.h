#pragma once
// The hands of a character model: on every animation pass its state machine pulls the
// right hand toward positionRighHand by RunState::iklegth and the left hand toward
// positionLeftHand by RunState::iklegth1. The magnet holds the right hand at its grip,
// the jetpack both hands at its straps.
#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Animator;
}

// One on each character model; the character reaches the one of the model that shows.
class IKanimation : public vq::ComponentOf<IKanimation> {
 public:
  vq::Ref<vq::Animator> animationPlayer;  // the model's state machine
  vq::ObjectRef positionmangnetl;         // the magnet's grip
  vq::ObjectRef positionRighHand, positionLeftHand;

  void onAnimationPass() override;

  // The right hand goes to the magnet's grip.
  void SetIKnamCham();
  // The jetpack's hands are set by their weights alone.
  void SetIKBay() {}
  // Lets go of the jetpack: the left hand always, the right one unless it holds the magnet.
  void Deleteikbay();
};
