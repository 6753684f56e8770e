#pragma once
// A flame's flicker: the object's length (its y scale) and width waver every frame
// around their size when the flicker started.
#include "core/Math.h"
#include "core/SceneObject.h"

class Flicker : public vq::ComponentOf<Flicker> {
 public:
  void onStart() override;
  void onFrame() override;

 private:
  vq::Vec3 size_{1.0f};
  float seconds_ = 0.0f;
};
