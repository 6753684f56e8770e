#pragma once
// The advertisement-mediation layer: interstitials, rewarded videos and the top banner,
// served by whichever network the layer picks, and the app-open advertisement. The game
// asks whether one is available, then shows it; every callback comes on the main thread,
// in a frame after the call that showed the advertisement, never from inside that call.
// A full-screen advertisement stops the game's time while it is on screen.
#include <functional>
#include <string>
#include <string_view>

namespace vq {

// The identifiers the networks are set up with, read from the remote configuration.
struct AdUnits {
  // AdMob's unit identifiers.
  std::string interstitial;
  std::string rewarded;
  std::string banner;
  std::string appOpen;
  // ironSource's application key and placements.
  std::string ironsourceKey;
  std::string ironsourceBanner;
  std::string ironsourceInterstitial;
  std::string ironsourceRewarded;
  // The network-order file; fetched when it starts with "http" or "file".
  std::string orderUrl;
  // False keeps AdMob out (an install that did not come from the store, when that matters).
  bool admob = true;
};

enum class BannerNetwork { Any, IronSource };
// 0 standard, 1 adaptive (AdMob) or smart (ironSource); other values keep the requested size.
enum class BannerSize { Standard, Adaptive };

// What an app-open advertisement reports once shown.
struct AppOpenEvents {
  std::function<void()> presented;
  std::function<void()> impression;
  std::function<void(std::string_view currency, long value)> paid;
  std::function<void()> dismissed;
  std::function<void(std::string_view reason)> failedToPresent;
};

class AdMediation {
 public:
  // The network that served it ("AdMob", "ironSource").
  using Closed = std::function<void(std::string_view network)>;
  using Finished = std::function<void(bool completed, std::string_view network)>;
  // A loaded app-open advertisement's number, or 0 with the reason it failed.
  using AppOpenLoaded = std::function<void(int ad, std::string_view error)>;

  virtual ~AdMediation() = default;

  virtual void initialize(const AdUnits& units) = 0;
  virtual bool initialized() const = 0;

  virtual bool interstitialAvailable() = 0;
  virtual bool rewardedAvailable() = 0;
  virtual bool bannerAvailable() = 0;

  // Shows one when available; otherwise the callback still comes, closed or not completed.
  virtual void showInterstitial(Closed closed) = 0;
  virtual void showRewarded(Finished finished) = 0;
  // The banner sits at the top of the screen until hidden.
  virtual void showBanner(BannerNetwork network, BannerSize size) = 0;
  virtual void hideBanner() = 0;
  virtual bool bannerShowing() const = 0;
  // The layer's debug mode: the game writes more of what it does to the log.
  virtual bool debugMode() const = 0;

  // The app-open advertisement for an AdMob unit, in portrait.
  virtual void loadAppOpen(std::string_view unit, AppOpenLoaded loaded) = 0;
  // Shows a loaded one; an unknown or already shown number fails to present.
  virtual void showAppOpen(int ad, AppOpenEvents events) = 0;

  // A full-screen advertisement (interstitial, rewarded, app-open) is on screen.
  virtual bool fullScreenShowing() const = 0;
  // The player ends the one on screen: a rewarded video watched to its end (complete) or
  // closed early; others close either way. False when none is on screen.
  virtual bool finish(bool complete) = 0;
};

}  // namespace vq
