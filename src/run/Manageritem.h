#pragma once
// The keeper of the power flags of a run, which live in the world's RunState: it clears
// them when it is created, and at every death.
#include "core/Component.h"

class Manageritem : public vq::ComponentOf<Manageritem>, public vq::LiveInstance<Manageritem> {
 public:
  void onCreate() override;
  // Clears every flag but `box`, which the results of the run still need.
  void DeleteAllItemWendie();
};
