#pragma once
// The sparkle at a coin where the travelling volume meets it: a four-pointed star that
// pops open and closes again within kSeconds, turning as it shines, and then hides its
// object, which costs nothing until it is shown again. Shown again, or moved on to the
// next coin while it shines, it starts over there.
#include "core/Math.h"
#include "core/SceneObject.h"

class LaneSparkle : public vq::ComponentOf<LaneSparkle> {
 public:
  static constexpr float kSeconds = 0.3f;

  // The child that is scaled and turned; the object itself is where the sparkle shines.
  vq::ObjectRef star;

  void onEnable() override;
  void onFrame() override;

 private:
  void restart();
  void pose();

  vq::Vec3 at_{0.0f};
  float seconds_ = 0.0f;
};
