#pragma once
// A moving train's horn: blown each time its body starts to drive towards the character
// (a small step forward after a frame at rest), while the sound is on. Its audio source
// is on the same object.
#include "core/Math.h"
#include "core/SceneObject.h"

class TrainHorn : public vq::ComponentOf<TrainHorn> {
 public:
  void onStart() override;
  void onLateFrame() override;

 private:
  vq::Vec3 last_{0.0f};
  bool driving_ = false;
};
