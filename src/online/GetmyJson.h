#pragma once
// The remote configuration and advertisement controller. So far the game over's question
// and its call points, with nothing behind them; the live controller is
// world().instance<GetmyJson>().
#include "core/Component.h"

class GetmyJson : public vq::ComponentOf<GetmyJson>, public vq::LiveInstance<GetmyJson> {
 public:
  // A rewarded video can be shown now. The game reaches no advertisement network yet.
  bool IsRewardVideoAvailable() const { return false; }
  // The interstitial after a lost run and the top banner of a run: nothing to show yet.
  void showinter() {}
  void showbanner() {}
  void Hidebanner() {}
  // The end of the loading screen: the app-open advertisement (when `instart` allows it)
  // and the update notice. Nothing to show yet.
  void showopenads(bool) {}
  void showupdatepopup() {}
};
