#pragma once
// The sparkle of a taken coin (copies of Playermuving::destroicoin): it goes by itself.
#include "core/Component.h"

class Coineffect : public vq::ComponentOf<Coineffect> {
 public:
  float lifetime = 0.3f;  // seconds of game time

  void onStart() override;

 private:
  vq::Routine fade();
};
