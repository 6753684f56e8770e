#pragma once
// A police beacon: the first two shapes on the object light up in turn, twice a second,
// each with the light it gives off when it starts.
#include "core/Math.h"
#include "core/SceneObject.h"

namespace vq {
class MeshRenderer;
}

class SirenBlink : public vq::ComponentOf<SirenBlink> {
 public:
  void onStart() override;
  void onFrame() override;

 private:
  // Shapes of this object, found when it starts.
  vq::MeshRenderer* lamps_[2] = {nullptr, nullptr};
  vq::Vec3 lit_[2]{};
  float seconds_ = 0.0f;
};
