#pragma once
// The camera that follows the character. So far the operations the character calls,
// which do nothing until the camera rig is built.
#include "core/Component.h"

class Camerafolow : public vq::ComponentOf<Camerafolow>, public vq::LiveInstance<Camerafolow> {
 public:
  // The shake after a bump or a crash; comes with the camera rig.
  void Effect() {}
  // The burst of light after a crash on the board or a revive; comes with the camera rig.
  void Intanceectff() {}
  // The camera's drop when a flight starts high up; comes with the camera rig.
  vq::Routine dowcamwenFly() { co_return; }
};
