#pragma once
// The power pole's light (the child "cd"): hidden after the first half second, then
// blinking with a period of one second.
#include "core/Component.h"
#include "core/SceneObject.h"

class Cotdien : public vq::ComponentOf<Cotdien> {
 public:
  vq::ObjectRef Child;

  void onStart() override;
  void onFrame() override;

 private:
  float time = 0.0f;
  bool onoff = false;
};
