#pragma once
// A second volume that travels with the character: it shows the pick-ups as they come
// in and removes them once they are behind (the double-coins token stays).
#include "core/Component.h"

class GoddCPUshow : public vq::ComponentOf<GoddCPUshow> {
 public:
  void onTriggerEnter(vq::Collider& other) override;
  void onTriggerExit(vq::Collider& other) override;
};
