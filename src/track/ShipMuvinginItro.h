#pragma once
// An intro train of the start scenery: while enabled it drives along its own z axis and
// comes round again from 100 back once it is 10 to the right of the track's middle.
#include "core/Component.h"

class ShipMuvinginItro : public vq::ComponentOf<ShipMuvinginItro> {
 public:
  void onStart() override;
  void onFrame() override;

 private:
  float speed = 10.0f;
};
