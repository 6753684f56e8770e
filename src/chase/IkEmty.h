#pragma once
// The chaser's hands: in each inverse-kinematics pass of its state machine the left hand
// reaches for the grab point in use by ChaseState::ikEmty.iklegth, the right one by
// iklegth1 (0..1). The grab points are on the characters' models, one per character.
#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Animator;
}

// On the chaser's model, with its state machine.
class IkEmty : public vq::ComponentOf<IkEmty>, public vq::LiveInstance<IkEmty> {
 public:
  vq::Ref<vq::Animator> animationPlayer;
  // The grab points on "nvchinh", "nvgirl" and "nvgau".
  vq::ObjectRef positionmangnetl, positionmangnetlgirl, positionmangnetlgau;
  // The one in use.
  vq::ObjectRef maintaget;

  void onStart() override;
  void onAnimatorIk(vq::Animator& animator) override;

  // The grab point of the selected character; another one ("santa") keeps the one before.
  void sEttaget();
};
