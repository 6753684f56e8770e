#pragma once
// The remote configuration and advertisement controller. So far only the one question the
// death screen asks; the live controller is world().instance<GetmyJson>().
#include "core/Component.h"

class GetmyJson : public vq::ComponentOf<GetmyJson>, public vq::LiveInstance<GetmyJson> {
 public:
  // A rewarded video can be shown now. The game reaches no advertisement network yet.
  bool IsRewardVideoAvailable() const { return false; }
};
