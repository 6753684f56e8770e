#pragma once
// An item card of the shop: while its state machine is in "open" the card grows and shows
// its buy button; in "close" it shrinks back and hides it.
#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Animator;
}

class ShopCard : public vq::ComponentOf<ShopCard> {
 public:
  static constexpr float kOpenScale = 1.06f;
  // The share of the way to the target size covered in a second.
  static constexpr float kGrowRate = 12.0f;

  vq::Ref<vq::Animator> machine;
  vq::ObjectRef buy;  // the buy button, shown only while open

  void onFrame() override;
  bool isOpen() const;
};
