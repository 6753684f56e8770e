#include "online/AppOpenAdManager.h"

#include "core/AdMediation.h"
#include "core/Log.h"
#include "core/World.h"

void AppOpenAdManager::LoadAd(vq::World& world, std::string_view unit) {
  vq::AdMediation* ads = world.services().ads;
  if (!ads) return;
  unit_ = std::string(unit);  // unit may be unit_ itself, when a dismissed one is replaced
  ads->loadAppOpen(unit_,
                   [self = this, alive = std::weak_ptr<bool>(alive_), &world](int loaded, std::string_view error) {
                     if (alive.expired()) return;
                     if (loaded == 0) {
                       vq::log("Failed to load the ad. (reason: ", error, ")");
                       return;
                     }
                     self->ad = loaded;
                     if (const vq::Clock* clock = world.services().clock) self->loadTime = clock->now();
                   });
}

bool AppOpenAdManager::IsAdAvailable(vq::World& world) const {
  // Without the platform's clock the age of an advertisement cannot be told.
  const vq::Clock* clock = world.services().clock;
  return ad != 0 && clock && clock->now() - loadTime < kExpiry;
}

void AppOpenAdManager::ShowAdIfAvailable(vq::World& world) {
  vq::AdMediation* ads = world.services().ads;
  if (!ads || isShowingAd || !IsAdAvailable(world)) return;
  // Taken as shown from the request, so that a second request before the layer presents
  // it does not show the same advertisement twice.
  isShowingAd = true;
  const std::weak_ptr<bool> alive = alive_;
  vq::AppOpenEvents events;
  events.presented = [alive] {
    if (!alive.expired()) vq::log("Displayed app open ad");
  };
  events.impression = [alive] {
    if (!alive.expired()) vq::log("Recorded ad impression");
  };
  events.paid = [alive](std::string_view currency, long value) {
    if (!alive.expired()) vq::log("Received paid event. (currency: ", currency, ", value: ", value);
  };
  events.dismissed = [this, alive, &world] {
    if (alive.expired()) return;
    vq::log("Closed app open ad");
    isShowingAd = false;
    ad = 0;
    LoadAd(world, unit_);
  };
  events.failedToPresent = [this, alive, &world](std::string_view reason) {
    if (alive.expired()) return;
    vq::log("Failed to present the ad (reason: ", reason, ")");
    isShowingAd = false;
    ad = 0;
    LoadAd(world, unit_);
  };
  ads->showAppOpen(ad, std::move(events));
}
