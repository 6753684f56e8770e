/*
 * A granted full-screen request reaches present(), which stops the game's time and stores the
 * request in showing_; end() undoes both and queues the game's callback through later().
 * animationPass() drives this each frame: it takes a finished order reply, runs the queued
 * callbacks, then ages the advertisement on screen. Refusals are queued as well, so the game is
 * not called back from inside its own request. App-open advertisements need a loaded id instead of
 * a pick(), and banners have no callback and leave the time scale alone.
 */
#include "platform/ads/SimulatedAds.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "core/Log.h"
#include "core/Trace.h"
#include "core/World.h"

namespace vq {

namespace {
constexpr std::string_view kPaidCurrency = "USD";

// The value of Kind is the index here, so the names must stay in the order of that enum.
std::string_view kindName(int kind) {
  static constexpr std::string_view kNames[] = {"interstitial", "rewarded", "appopen"};
  return kNames[kind];
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

SimulatedAds::SimulatedAds(World& world, bool fill) : world_(world) {
  setFill(AdNetwork::AdMob, fill);
  setFill(AdNetwork::IronSource, fill);
}

void SimulatedAds::setFill(AdNetwork network, bool on) {
  // The enum values are 0 and 9, so they are mapped to places 0 and 1 instead of indexing the
  // array themselves.
  fill_[network == AdNetwork::AdMob ? 0 : 1] = on;
}

void SimulatedAds::initialize(const AdUnits& units) {
  units_ = units;
  initialized_ = true;
  fetchOrder();
}

bool SimulatedAds::hasFill(AdNetwork network, AdSlot slot) const {
  if (!initialized_) return false;
  // One key covers all ironSource slots, so the slot matters only to AdMob below.
  if (network == AdNetwork::IronSource) return fill_[1] && !units_.ironsourceKey.empty();
  const std::string& unit =
      slot == AdSlot::Banner ? units_.banner : (slot == AdSlot::Interstitial ? units_.interstitial : units_.rewarded);
  return fill_[0] && units_.admob && !unit.empty();
}

ReadyNetworks SimulatedAds::ready(AdSlot slot) const {
  return {hasFill(AdNetwork::AdMob, slot), hasFill(AdNetwork::IronSource, slot)};
}

// A banner may still be drawn under a full-screen advertisement. The generator starts from a fixed
// seed, so the same sequence of picks gets the same rolls in each run; a pick refused here uses up
// no roll.
std::optional<AdNetwork> SimulatedAds::pick(AdSlot slot) {
  if (showing_ && slot != AdSlot::Banner) return std::nullopt;
  return pickNetwork(order_, slot, ready(slot), static_cast<unsigned>(roll_()));
}

void SimulatedAds::showInterstitial(Closed closed) {
  const std::optional<AdNetwork> network = pick(AdSlot::Interstitial);
  if (!network) {
    trace("interstitial", "unavailable");
    later([closed = std::move(closed)] { closed(""); });
    return;
  }
  present({.kind = Kind::Interstitial, .network = *network, .closed = std::move(closed)});
}

void SimulatedAds::showRewarded(Finished finished) {
  const std::optional<AdNetwork> network = pick(AdSlot::Rewarded);
  if (!network) {
    trace("rewarded", "unavailable");
    later([finished = std::move(finished)] { finished(false, ""); });
    return;
  }
  present({.kind = Kind::Rewarded, .network = *network, .finished = std::move(finished)});
}

void SimulatedAds::showBanner(BannerNetwork network, BannerSize size) {
  std::optional<AdNetwork> serving;
  if (network == BannerNetwork::IronSource) {
    // A request for ironSource by name skips the order file and does not fall back to AdMob.
    if (hasFill(AdNetwork::IronSource, AdSlot::Banner)) serving = AdNetwork::IronSource;
  } else {
    serving = pick(AdSlot::Banner);
  }
  if (!serving) {
    trace("banner", "unavailable");
    return;
  }
  // The old strip goes only after a network is found, so a refused request leaves the current
  // banner up.
  removeNow(banner_);
  buildBanner(*serving, size);
  trace("banner", "show");
}

void SimulatedAds::hideBanner() {
  if (!banner_) return;
  removeNow(banner_);
  trace("banner", "hide");
}

void SimulatedAds::loadAppOpen(std::string_view unit, AppOpenLoaded loaded) {
  if (!fill_[0] || unit.empty()) {
    later([loaded = std::move(loaded)] { loaded(0, "No fill."); });
    return;
  }
  loadedAppOpen_ = ++lastAppOpen_;
  // The id is captured by value, since another load may replace loadedAppOpen_ before this
  // callback runs.
  later([loaded = std::move(loaded), ad = loadedAppOpen_] { loaded(ad, ""); });
}

void SimulatedAds::showAppOpen(int ad, AppOpenEvents events) {
  if (showing_ || ad == 0 || ad != loadedAppOpen_) {
    trace("appopen", "unavailable");
    later([events = std::move(events)] {
      if (events.failedToPresent) events.failedToPresent("The ad is not ready to be shown.");
    });
    return;
  }
  // Each app-open advertisement shows once.
  loadedAppOpen_ = 0;
  // These three are copied because events is moved whole into present() below, which keeps
  // dismissed for end(). Queuing them first makes presented arrive before dismissed.
  later([presented = events.presented, impression = events.impression, paid = events.paid] {
    if (presented) presented();
    if (impression) impression();
    if (paid) paid(kPaidCurrency, 0);
  });
  present({.kind = Kind::AppOpen, .network = AdNetwork::AdMob, .events = std::move(events)});
}

bool SimulatedAds::finish(bool complete) {
  if (!showing_) return false;
  // Only a rewarded video can complete: finish(true) on an interstitial is still traced as
  // "close".
  end(complete && showing_->kind == Kind::Rewarded);
  return true;
}

void SimulatedAds::present(Showing showing) {
  Time& time = world_.time();
  // Saved before the scale is set to 0, or end() would have nothing but 0 to go back to.
  resumeScale_ = time.timeScale();
  time.setTimeScale(0);
  const bool rewarded = showing.kind == Kind::Rewarded;
  // A rewarded video can be closed at once, losing its reward; the others wait a little.
  SceneObject& panel =
      buildFullScreen(rewarded ? "Rewarded video" : "Advertisement", networkName(showing.network), rewarded);
  panel_ = &panel;
  // No count equals -1, so the first showCountdown() is sure to write its text. That call reads
  // showing_ and must follow its assignment.
  countdownShown_ = -1;
  trace(kindName(static_cast<int>(showing.kind)), "show");
  showing_ = std::move(showing);
  if (showing_->kind == Kind::Rewarded) showCountdown();
}

void SimulatedAds::end(bool completed) {
  // Needs an advertisement on screen. The contents are moved out first because the trace and the
  // callback below still use them after the reset.
  Showing showing = std::move(*showing_);
  showing_.reset();
  removeNow(panel_);
  // A speed set since the frame pass last held the game (the pause panel's) stands.
  Time& time = world_.time();
  if (time.timeScale() == 0) time.setTimeScale(resumeScale_);
  const std::string_view network = networkName(showing.network);
  trace(kindName(static_cast<int>(showing.kind)), completed ? "complete" : "close");
  switch (showing.kind) {
    case Kind::Interstitial:
      later([closed = std::move(showing.closed), network] { closed(network); });
      break;
    case Kind::Rewarded:
      later([finished = std::move(showing.finished), completed, network] { finished(completed, network); });
      break;
    case Kind::AppOpen:
      later([dismissed = std::move(showing.events.dismissed)] {
        if (dismissed) dismissed();
      });
      break;
  }
}

void SimulatedAds::animationPass() {
  // Taken before the callbacks run, so an advertisement they ask for is already chosen by the new
  // order.
  takeOrderReply();
  // Callbacks may show the next advertisement, which queues its own.
  delivering_.swap(due_);
  for (auto& call : delivering_) call();
  // Must be empty before the next swap, or calls already made would return to due_ and run again.
  delivering_.clear();

  if (!showing_) return;
  // The game may set a speed after asking for the advertisement (the results of a lost run
  // do, in the same frame): that is the speed to go back to, and the game stays stopped.
  Time& time = world_.time();
  if (time.timeScale() != 0) {
    // If present() saved 1 and the game then sets 1.2, resumeScale_ becomes 1.2 and the scale
    // returns to 0; end() later restores 1.2.
    resumeScale_ = time.timeScale();
    time.setTimeScale(0);
  }
  showing_->shownFor += time.unscaledDt();
  if (showing_->kind == Kind::Rewarded) {
    if (showing_->shownFor >= kVideoSeconds) {
      // end() empties showing_, so the countdown below must not be reached. The callback it queues
      // missed this pass's delivery and reaches the game in the next one.
      end(true);
      return;
    }
    showCountdown();
  } else if (showing_->shownFor >= kCloseAfter) {
    if (SceneObject* close = closeButton_.get()) close->setActive(true);
  }
}

void SimulatedAds::fetchOrder() {
  const std::string& url = units_.orderUrl;
  // This prefix also matches https. An address with neither prefix leaves the current order in
  // place.
  if (startsWith(url, "http")) {
    if (Http* http = world_.services().http) {
      orderReply_.emplace(http->getText(url));
    } else {
      log("Ad order: no HTTP client for ", url);
    }
  } else if (startsWith(url, "file")) {
    const std::string path = startsWith(url, "file://") ? url.substr(7) : url.substr(4);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      log("Ad order: cannot read ", url);
      return;
    }
    applyOrder(std::string(std::istreambuf_iterator<char>(in), {}));
  }
}

void SimulatedAds::takeOrderReply() {
  if (!orderReply_ || !orderReply_->done()) return;
  HttpText reply = orderReply_->await_resume();
  // Emptied once taken, so the same reply is not applied again on the next frame.
  orderReply_.reset();
  if (reply.ok) {
    applyOrder(reply.body);
  } else {
    log("Ad order: Error .. ", reply.error);
  }
}

void SimulatedAds::applyOrder(std::string_view text) {
  if (std::optional<AdOrder> order = parseAdOrder(text)) {
    order_ = std::move(*order);
  } else {
    log("Ad order: the network-order file is not a valid order; the networks keep their order");
  }
}

void SimulatedAds::removeNow(ObjectRef& panel) {
  SceneObject* o = panel.get();
  // The reference is cleared even if the object is already gone, so bannerShowing() turns false at
  // once and not at the end of the frame.
  panel = {};
  if (!o) return;
  // Gone from the screen and from the harness's buttons now; destroyed with the frame.
  o->setActive(false);
  world_.destroy(*o);
}

void SimulatedAds::trace(std::string_view kind, std::string_view action) const {
  if (Trace* t = world_.trace()) t->event({{"ev", "ad"}, {"kind", kind}, {"action", action}});
}

}  // namespace vq
