// The advertisement policy: when interstitials, the top banner, rewarded videos and the
// app-open advertisement show, and what a watched video pays. Every decision reads the
// configuration record as it is at that moment.
#include <utility>

#include "core/AdMediation.h"
#include "core/Log.h"
#include "core/PreferenceStore.h"
#include "core/Trace.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "online/AppOpenAdManager.h"
#include "online/GetmyJson.h"
#include "progress/progress.h"
#include "ui/ui.h"

namespace {
constexpr float kRefreshAfter = 2.0f, kRewardRests = 5.0f;

// What each request of showRewardvideo is for.
enum Purpose { kRevive = 0, kCoins = 1, kKeys = 2, kFreeCharacter = 3 };

void setText(const vq::Ref<vq::Label>& label, int value) {
  if (vq::Label* l = label.get()) l->text = std::to_string(value);
}

// An advertisement the record allowed at this moment, which no network had to give: what
// a missing interstitial, banner or video comes down to when the trace is read.
void traceUnavailable(const vq::World& world, std::string_view kind) {
  if (vq::Trace* trace = world.trace()) trace->event({{"ev", "ad"}, {"kind", kind}, {"action", "unavailable"}});
}
}  // namespace

vq::AdMediation* GetmyJson::mediation() const {
  return world().services().ads;
}

bool GetmyJson::IsRewardVideoAvailable() const {
  // Advertising as a whole counts too, so that the revive offer's video button shows
  // exactly when pressing it shows a video.
  vq::AdMediation* ads = mediation();
  return data.canshowads && data.canshow_rewardvideo && ads && ads->rewardedAvailable();
}

void GetmyJson::initializeAds() {
  vq::AdMediation* ads = mediation();
  if (!ads) return;
  vq::AdUnits units;
  units.interstitial = data.interstital_ads_id;
  units.rewarded = data.video_ads_id;
  units.banner = data.banner_ads_id;
  units.appOpen = data.open_ads_id;
  units.ironsourceKey = data.ironsource_id;
  units.ironsourceBanner = data.ironsource_idBanner;
  units.ironsourceInterstitial = data.ironsource_idInterstitial;
  units.ironsourceRewarded = data.ironsource_idRewarded;
  units.orderUrl = data.adorder_link_v7;
  units.admob = !data.isfromgplay || Isfromgoogleplay();
  ads->initialize(units);
}

void GetmyJson::showinter() {
  // Every occasion counts, so that switching interstitials on later keeps the rhythm.
  const int occasion = ++adsmanager.countads;
  if (!data.canshow_inter || !data.canshowads) return;
  // A frequency of 0 or below means no interstitials at all.
  const int every = data.count_showinterstitial;
  if (every <= 0 || occasion % every != 0) return;
  vq::AdMediation* ads = mediation();
  if (!ads) return;
  if (!ads->interstitialAvailable()) {
    traceUnavailable(world(), "interstitial");
    return;
  }
  donshowOpenads = true;
  ads->showInterstitial([self = vq::Ref<GetmyJson>(this)](std::string_view network) {
    if (GetmyJson* online = self.get()) online->InterstitialClosed(network);
  });
}

void GetmyJson::InterstitialClosed(std::string_view advertiser) {
  backFromFullScreen();
  if (vq::AdMediation* ads = mediation(); ads && ads->debugMode())
    vq::log("Interstitial closed from: ", advertiser, " -> Resume Game ");
}

void GetmyJson::showbanner() {
  vq::AdMediation* ads = mediation();
  if (!ads || !data.canshowads) return;
  vq::log("Banner on screen ", ads->bannerShowing(), ", canshowbanner ", data.canshowbanner);
  const bool ironSource = data.isbanner_ironsrc && data.isironsrc_ads;
  // The game asks for an adaptive (AdMob) or smart (ironSource) banner; the record may
  // ask for the standard one.
  const vq::BannerSize size = data.banner_Type == 0 ? vq::BannerSize::Standard : vq::BannerSize::Adaptive;
  if (data.canshowbanner && ads->bannerAvailable()) {
    if (ironSource) {
      ads->showBanner(vq::BannerNetwork::IronSource, size);
    } else if (!data.isfromgplay || Isfromgoogleplay()) {
      ads->showBanner(vq::BannerNetwork::Any, size);
    }
    // Also when no banner came: the display keeps one place through the run.
    if (vq::SceneObject* display = adsmanager.topbanner.get()) display->setLocalPosition(adsmanager.newtopbanner);
    if (ads->debugMode()) vq::log("Is Game Installed from Google Play ", Isfromgoogleplay());
  } else if (ironSource && ads->bannerAvailable()) {
    ads->showBanner(vq::BannerNetwork::IronSource, size);
  } else if (data.canshowbanner || ironSource) {
    traceUnavailable(world(), "banner");
  }
}

void GetmyJson::Hidebanner() {
  vq::AdMediation* ads = mediation();
  if (!ads) return;
  if ((data.canshowads && data.canshowbanner) || (data.isbanner_ironsrc && ads->bannerShowing())) ads->hideBanner();
}

void GetmyJson::showRewardvideo(int ck) {
  vq::AdMediation* ads = mediation();
  const bool known = ck >= kRevive && ck <= kFreeCharacter;
  if (!known || !IsRewardVideoAvailable()) {
    if (known && ads && data.canshowads && data.canshow_rewardvideo) traceUnavailable(world(), "rewarded");
    startRoutine(StartAnimationdelay(kNoVideo));
    return;
  }
  // The request's own purpose, and none other: a revive video closed early leaves no
  // revive behind for the next video to grant.
  adsmanager.issavemeads = ck == kRevive;
  adsmanager.isfreecharacter = ck == kFreeCharacter;
  adsmanager.isCoinOrKey = ck == kCoins || ck == kKeys ? ck : 0;
  donshowOpenads = true;
  ads->showRewarded([self = vq::Ref<GetmyJson>(this)](bool completed, std::string_view network) {
    if (GetmyJson* online = self.get()) online->CompleteMethod(completed, network);
  });
}

void GetmyJson::CompleteMethod(bool completed, std::string_view advertiser) {
  vq::log("Closed rewarded from: ", advertiser, " -> Completed ", completed ? "true" : "false");
  backFromFullScreen();
  if (!completed) return;
  Adsmanagergame& m = adsmanager;
  if (m.issavemeads) {
    m.issavemeads = false;
    if (UImanager* menus = world().instance<UImanager>()) menus->ontheselectvideo();
  } else if (m.isfreecharacter) {
    m.isfreecharacter = false;
    grantFreeCharacter();
  } else if (m.isCoinOrKey != 0) {
    startRoutine(delayshow(std::exchange(m.isCoinOrKey, 0)));
  }
}

void GetmyJson::grantFreeCharacter() {
  managerdata* store = world().instance<managerdata>();
  vq::PreferenceStore* prefs = world().services().prefs;
  if (!store || !prefs) return;
  prefs->batch([store] {
    store->Setnowcharacter(kFreeCharacterName);
    store->SetCharacternvGau(1);
  });
  if (vq::SceneObject* mark = adsmanager.imgshowads.get()) mark->setActive(false);
  if (vq::Label* label = adsmanager.cost.get()) label->text = "SELECTED";
}

vq::Routine GetmyJson::delayshow(int ck) {
  vq::World& w = world();
  managerdata* store = w.instance<managerdata>();
  UImanager* menus = w.instance<UImanager>();
  if (!store) co_return;
  if (ck == kCoins) {
    store->savecoin(kVideoCoins);
    startRoutine(StartAnimationdelay(ck));
    setText(adsmanager.texcoin, store->Getcoin());
  } else {
    store->savekey(kVideoKeys);
    setText(adsmanager.textkey, store->getkey());
    startRoutine(StartAnimationdelay(ck));
    if (menus) setText(menus->yourkey, store->getkey());
  }
  co_await vq::wait(kRefreshAfter);
  refreshEarnPage();
  co_await vq::wait(kRewardRests);
}

void GetmyJson::loadopenad() {
  // An install from elsewhere gets no AdMob app-open advertisement when the record asks
  // for store installs.
  if (data.isfromgplay && data.canshowads && data.isadmobads && data.canshow_openads && !Isfromgoogleplay()) return;
  world().context<AppOpenAdManager>().LoadAd(world(), data.open_ads_id);
}

void GetmyJson::showopenads(bool instart) {
  if (instart && data.canshowads && data.isadmobads && data.canshow_openads && !donshowOpenads) {
    AppOpenAdManager& appOpen = world().context<AppOpenAdManager>();
    // None loaded, or one too old; one on screen already is no want of one.
    if (!appOpen.isShowingAd && !appOpen.IsAdAvailable(world())) traceUnavailable(world(), "appopen");
    appOpen.ShowAdIfAvailable(world());
  } else {
    donshowOpenads = false;
  }
}

void GetmyJson::onAppPause(bool paused) {
  if (!paused) showopenads(true);
}

// On a phone an interstitial or a video sends the game to the background, and its return
// to the foreground is what clears donshowOpenads. Here the advertisement is drawn by the
// game itself and no such return comes: its close is that return.
void GetmyJson::backFromFullScreen() {
  donshowOpenads = false;
}
