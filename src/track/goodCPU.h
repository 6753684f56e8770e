#pragma once
// The trigger volume that travels with the character: it wakes coins and pick-ups as they
// come in, removes them once they are behind, and hides the passed obstacles. The live
// volume is world().instance<goodCPU>().
#include "core/Component.h"

class goodCPU : public vq::ComponentOf<goodCPU>, public vq::LiveInstance<goodCPU> {
 public:
  // Switches the volume's box collider on or off (the revive flow turns it off).
  void GetStartrotay(bool value);
};
