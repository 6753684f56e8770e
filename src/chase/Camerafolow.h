#pragma once
// The camera that follows the character. So far only its live instance, null until the
// camera is in the scene. The game calls its operations by name ("Effect": the shake,
// "Intanceectff": the burst of light after a crash or a revive), so a call does nothing
// until the camera has them.
#include "core/Component.h"

class Camerafolow : public vq::ComponentOf<Camerafolow> {
 public:
  static inline Camerafolow* camfolowplayer = nullptr;
};
