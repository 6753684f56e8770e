#pragma once
// The remote configuration and advertisement controller. So far only its live instance,
// null until the controller is in the scene, and the one question the death screen asks.
#include "core/Component.h"

class GetmyJson : public vq::ComponentOf<GetmyJson> {
 public:
  static inline GetmyJson* Instance = nullptr;
  // A rewarded video can be shown now. The game reaches no advertisement network yet.
  bool IsRewardVideoAvailable() const { return false; }
};
