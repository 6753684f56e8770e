#pragma once
// A pick-up laid on the track (the pick-up templates carry it, switched off until the
// goodCPU volume wakes the pick-up): it turns, and goes as soon as no run is in progress.
#include "core/Component.h"
#include "core/SceneObject.h"

class Intheitem : public vq::ComponentOf<Intheitem> {
 public:
  vq::ObjectRef con;  // the child "conitem", the part that turns

  // Degrees a second of the turn.
  static constexpr float kTurn = 50.0f;

  void onStart() override;
  void onFrame() override;
};
