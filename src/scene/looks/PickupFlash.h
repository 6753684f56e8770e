#pragma once
// The pick-up flash: each time its object is shown, a ring of sparks bursts out from the
// character and turns, for kSeconds, then stays until the object is hidden.
#include "core/SceneObject.h"

class PickupFlash : public vq::ComponentOf<PickupFlash> {
 public:
  static constexpr float kSeconds = 0.6f;

  void onEnable() override;
  void onFrame() override;

 private:
  void pose();
  float seconds_ = 0.0f;
};
