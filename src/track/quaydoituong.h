#pragma once
// Decoration that turns about its own y axis, 50 degrees a second.
#include "core/Component.h"

class quaydoituong : public vq::ComponentOf<quaydoituong> {
 public:
  void onFrame() override;
};
