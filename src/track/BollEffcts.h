#pragma once
// A burst: grows and tumbles for a second, then goes.
#include "core/Component.h"

class BollEffcts : public vq::ComponentOf<BollEffcts> {
 public:
  void onStart() override;
  void onFrame() override;

 private:
  vq::Routine destroyLater();
  float speed = 5.0f;
};
