#pragma once
// The desktop's advertisement networks: AdMob and ironSource simulated on the screen. A
// full-screen advertisement is a panel over everything that stops the game's time: the
// time scale is held at 0 while it shows, and goes back to the last speed the game set
// (the pause panel keeps its own saved speed, and no notice of the background is raised,
// so the pause panel does not open under an advertisement); an interstitial or an app-open one gets its close button
// "adclose" after kCloseAfter seconds, a rewarded video counts down kVideoSeconds and completes, or ends early through
// its close button, there at once. The banner is a strip at the top that takes no presses. Times are real seconds,
// since game time stands still underneath.
//
// Which network serves is the network-order file's choice among the networks that have
// fill; a network has fill when its setting says so and it was given what it needs (AdMob
// the unit of that kind, ironSource its application key). Every show, end and refusal
// writes {"ev":"ad","kind":K,"action":A} to the world's trace.
//
// The owner adds the layer to the world's systems and keeps it until the world is gone.
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "core/AdMediation.h"
#include "core/FrameSystem.h"
#include "core/Http.h"
#include "core/SceneObject.h"
#include "platform/ads/AdOrder.h"

namespace vq {

class Label;
class World;

class SimulatedAds : public AdMediation, public FrameSystem {
 public:
  static constexpr float kCloseAfter = 3.0f;
  static constexpr float kVideoSeconds = 5.0f;
  static constexpr int kCanvasOrder = 100;  // over every panel of the game

  explicit SimulatedAds(World& world, bool fill = true);

  // Whether the network has advertisements to give (a setting; both on by default).
  void setFill(AdNetwork network, bool on);
  const AdOrder& order() const { return order_; }

  void initialize(const AdUnits& units) override;
  bool initialized() const override { return initialized_; }
  // None while a full-screen one is on screen.
  bool interstitialAvailable() override { return !showing_ && ready(AdSlot::Interstitial).any(); }
  bool rewardedAvailable() override { return !showing_ && ready(AdSlot::Rewarded).any(); }
  bool bannerAvailable() override { return ready(AdSlot::Banner).any(); }
  void showInterstitial(Closed closed) override;
  void showRewarded(Finished finished) override;
  void showBanner(BannerNetwork network, BannerSize size) override;
  void hideBanner() override;
  bool bannerShowing() const override { return static_cast<bool>(banner_); }
  bool debugMode() const override { return false; }
  void loadAppOpen(std::string_view unit, AppOpenLoaded loaded) override;
  void showAppOpen(int ad, AppOpenEvents events) override;
  bool fullScreenShowing() const override { return showing_.has_value(); }
  bool finish(bool complete) override;

  // The network-order file's text, as the fetch hands it over; a bad file keeps the order.
  void applyOrder(std::string_view text);

  void animationPass() override;

 private:
  enum class Kind { Interstitial, Rewarded, AppOpen };
  struct Showing {
    Kind kind;
    AdNetwork network;
    float shownFor = 0;  // real seconds
    Closed closed;
    Finished finished;
    AppOpenEvents events;
  };

  bool hasFill(AdNetwork network, AdSlot slot) const;
  ReadyNetworks ready(AdSlot slot) const;
  // The network that serves the next one, drawn now; none while a full-screen one shows.
  std::optional<AdNetwork> pick(AdSlot slot);
  void fetchOrder();
  void takeOrderReply();
  // Puts the panel up and the game's time to sleep.
  void present(Showing showing);
  void end(bool completed);
  void removeNow(ObjectRef& panel);
  void later(std::function<void()> call) { due_.push_back(std::move(call)); }
  void trace(std::string_view kind, std::string_view action) const;

  // The panels, built where they are first needed and kept across scene loads.
  SceneObject& canvas();
  // The close button shows at once when closable, else after kCloseAfter.
  SceneObject& buildFullScreen(std::string_view title, std::string_view network, bool closable);
  void buildBanner(AdNetwork network, BannerSize size);
  void showCountdown();

  World& world_;
  bool fill_[2] = {true, true};  // AdMob, ironSource
  bool initialized_ = false;
  AdUnits units_;
  AdOrder order_ = AdOrder::standard();
  std::optional<HttpRequest<HttpText>> orderReply_;
  std::minstd_rand roll_{7};

  std::optional<Showing> showing_;
  float resumeScale_ = 1;
  int lastAppOpen_ = 0;
  int loadedAppOpen_ = 0;
  int countdownShown_ = -1;
  std::vector<std::function<void()>> due_;
  std::vector<std::function<void()>> delivering_;

  ObjectRef canvas_;
  ObjectRef panel_;
  ObjectRef closeButton_;
  Ref<Label> countdown_;
  ObjectRef banner_;
};

}  // namespace vq
