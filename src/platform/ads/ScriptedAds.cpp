/*
 * Requests are written to calls and then answered from the fill flags. A granted full-screen
 * request parks its ending in onEnd_, which also marks the screen as taken; finish() runs that
 * ending, which queues the game's callback in due_, and deliver() makes the call. A refused
 * request queues its failure directly, so no callback runs inside the call that asked for it.
 */
#include "platform/ads/ScriptedAds.h"

#include <utility>

namespace vq {

void ScriptedAds::initialize(const AdUnits& given) {
  units = given;
  initialized_ = true;
  calls.emplace_back("initialize");
}

void ScriptedAds::showInterstitial(Closed closed) {
  calls.emplace_back("interstitial");
  if (!interstitialFill || onEnd_) {
    due_.emplace_back([closed = std::move(closed)] { closed(""); });
    return;
  }
  // The network name is copied when finish() runs, not when the advertisement goes up, so a change
  // made in between is what the game hears.
  onEnd_ = [this, closed = std::move(closed)](bool) mutable {
    due_.emplace_back([closed = std::move(closed), name = network] { closed(name); });
  };
}

void ScriptedAds::showRewarded(Finished finished) {
  calls.emplace_back("rewarded");
  if (!rewardedFill || onEnd_) {
    due_.emplace_back([finished = std::move(finished)] { finished(false, ""); });
    return;
  }
  onEnd_ = [this, finished = std::move(finished)](bool complete) mutable {
    due_.emplace_back([finished = std::move(finished), complete, name = network] { finished(complete, name); });
  };
}

void ScriptedAds::showBanner(BannerNetwork on, BannerSize size) {
  calls.push_back(std::string("banner ") + (on == BannerNetwork::IronSource ? "ironsource" : "any") +
                  (size == BannerSize::Adaptive ? " adaptive" : " standard"));
  if (bannerFill) banner_ = true;
}

void ScriptedAds::hideBanner() {
  calls.emplace_back("hide banner");
  banner_ = false;
}

void ScriptedAds::loadAppOpen(std::string_view unit, AppOpenLoaded loaded) {
  calls.push_back("load appopen " + std::string(unit));
  // Ids count from 1 and 0 stands for no fill. After loads 1 and 2 only 2 can be shown, while a
  // failed load leaves the earlier one showable.
  const int ad = appOpenFill ? ++lastAppOpen_ : 0;
  if (ad) loadedAppOpen_ = ad;
  due_.emplace_back([loaded = std::move(loaded), ad] { loaded(ad, ad ? "" : "No fill."); });
}

void ScriptedAds::showAppOpen(int ad, AppOpenEvents events) {
  calls.push_back("appopen " + std::to_string(ad));
  if (ad == 0 || ad != loadedAppOpen_ || onEnd_) {
    due_.emplace_back([failed = std::move(events.failedToPresent)] {
      if (failed) failed("The ad is not ready to be shown.");
    });
    return;
  }
  loadedAppOpen_ = 0;
  due_.emplace_back([presented = events.presented, impression = events.impression] {
    if (presented) presented();
    if (impression) impression();
  });
  onEnd_ = [this, dismissed = std::move(events.dismissed)](bool) mutable {
    due_.emplace_back([dismissed = std::move(dismissed)] {
      if (dismissed) dismissed();
    });
  };
}

bool ScriptedAds::finish(bool complete) {
  if (!onEnd_) return false;
  auto end = std::move(onEnd_);
  // A moved-from std::function has no guaranteed state; this assignment is what makes
  // fullScreenShowing() false.
  onEnd_ = nullptr;
  end(complete);
  return true;
}

void ScriptedAds::deliver() {
  std::vector<std::function<void()>> now;
  // A callback may ask for another advertisement and so append to due_. Swapping keeps this loop's
  // list fixed, and the new entries wait for the next deliver().
  now.swap(due_);
  for (auto& call : now) call();
}

}  // namespace vq
