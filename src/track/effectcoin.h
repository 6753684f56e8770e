#pragma once
// The pop shown where a coin was taken: it plays its sound at the coin sound's pitch
// (unless it is the silent "bum2") and goes 0.3 s later.
#include "core/Component.h"

class effectcoin : public vq::ComponentOf<effectcoin> {
 public:
  void onStart() override;

 private:
  vq::Routine destroyLater();
};
