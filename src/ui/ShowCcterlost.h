#pragma once
// On the results panel: each time the results show, so does the character in front of
// the camera (UImanager's showPlayeronlost). Added to the panel once it is hidden, so that
// the panel's build shows nothing.
#include "core/Component.h"

class ShowCcterlost : public vq::ComponentOf<ShowCcterlost> {
 public:
  void onEnable() override;
};
