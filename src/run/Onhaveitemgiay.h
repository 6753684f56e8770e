#pragma once
// A sensor that bumps the character up: whatever enters it during a run, other than a coin
// or another sensor of its own tag, throws the character up at 5 under a gravity of 15.
#include "core/Component.h"

class Onhaveitemgiay : public vq::ComponentOf<Onhaveitemgiay> {
 public:
  void onTriggerEnter(vq::Collider& other) override;
};
