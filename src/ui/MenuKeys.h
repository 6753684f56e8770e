#pragma once
// The platform's back key (Escape on a desktop, the back button on a phone) presses the
// pause button while one is shown.
#include "core/Component.h"

class BackKey : public vq::ComponentOf<BackKey> {
 public:
  static constexpr const char* kPauseButton = "BtnPause";

  void onFrame() override;
};
