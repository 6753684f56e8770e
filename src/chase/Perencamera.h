#pragma once
// The camera rig of the run. So far its live instance, null until the rig is in the scene,
// and the follow height that the character sets: 3 while running, 1 and 0 in the quiet
// tunnel.
#include "core/Component.h"

class Perencamera : public vq::ComponentOf<Perencamera> {
 public:
  static inline Perencamera* managerscen = nullptr;
  float height = 3;
};
