#pragma once
// A volume that hides the decoration tagged "hidecoin" that comes into it.
#include "core/Component.h"

class HidecoinEffct : public vq::ComponentOf<HidecoinEffct> {
 public:
  void onTriggerEnter(vq::Collider& other) override;
};
