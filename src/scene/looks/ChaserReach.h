#pragma once
// The chaser's reaching arms: after its figure has taken its pose, each upper arm whose
// hand has a target (the Animator's hand targets, set by the chaser's IkEmty) is turned
// to point at it, as far as the hand's weight asks, swinging there over a few tenths of
// a second. On the model's object, after its CharacterFigure.
#include "core/SceneObject.h"

class ChaserReach : public vq::ComponentOf<ChaserReach> {
 public:
  // Binds the two upper arms of the figure below this object.
  void findJoints();
  void onLateFrame() override;

 private:
  vq::ObjectRef arms_[2];  // left, right
  float reach_[2] = {0.0f, 0.0f};
};
