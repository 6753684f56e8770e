#pragma once
// The mediation layer of tests: availability and outcomes set by the test, every call
// written down. Nothing shows on the screen and the game's time runs on; a full-screen
// advertisement stays "on screen" until finish(), and the callbacks come when the layer is
// pumped (deliver(), or as a system of the world, in each frame's animation pass).
#include <functional>
#include <string>
#include <vector>

#include "core/AdMediation.h"
#include "core/FrameSystem.h"

namespace vq {

class ScriptedAds : public AdMediation, public FrameSystem {
 public:
  // What the test sets.
  bool interstitialFill = true;
  bool rewardedFill = true;
  bool bannerFill = true;
  bool appOpenFill = true;
  bool debug = false;
  std::string network = "AdMob";

  // What the game did, one entry per call that shows, hides, loads or initialises:
  // "initialize", "interstitial", "rewarded", "banner any standard", "banner ironsource
  // adaptive", "hide banner", "load appopen UNIT", "appopen N".
  std::vector<std::string> calls;
  AdUnits units;

  void initialize(const AdUnits& given) override;
  bool initialized() const override { return initialized_; }
  bool interstitialAvailable() override { return interstitialFill; }
  bool rewardedAvailable() override { return rewardedFill; }
  bool bannerAvailable() override { return bannerFill; }
  void showInterstitial(Closed closed) override;
  void showRewarded(Finished finished) override;
  void showBanner(BannerNetwork on, BannerSize size) override;
  void hideBanner() override;
  bool bannerShowing() const override { return banner_; }
  bool debugMode() const override { return debug; }
  void loadAppOpen(std::string_view unit, AppOpenLoaded loaded) override;
  void showAppOpen(int ad, AppOpenEvents events) override;
  bool fullScreenShowing() const override { return static_cast<bool>(onEnd_); }
  bool finish(bool complete) override;

  // Hands over the callbacks that are due.
  void deliver();
  void animationPass() override { deliver(); }

 private:
  bool initialized_ = false;
  bool banner_ = false;
  int lastAppOpen_ = 0;
  int loadedAppOpen_ = 0;
  // How the advertisement on screen ends, given whether it was watched to the end.
  std::function<void(bool complete)> onEnd_;
  std::vector<std::function<void()>> due_;
};

}  // namespace vq
