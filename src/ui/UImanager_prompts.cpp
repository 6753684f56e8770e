// The rate prompt's buttons, the consent panel's accept and the promoted-app panel's close.
#include "core/PreferenceStore.h"
#include "core/World.h"
#include "online/online.h"
#include "ui/UImanager.h"
#include "ui/WidgetRefs.h"

namespace {
// A decline puts the counter this far back: the prompt comes again fifteen new-best
// screens later.
constexpr int kDeclinedRatePrompt = -11;

void store(vq::World& world, std::string_view key, int value) {
  if (vq::PreferenceStore* prefs = world.services().prefs) {
    prefs->setInt(key, value);
    prefs->flush();
  }
}
}  // namespace

// The advertising partners start only once the player has accepted, and only when the
// configuration wants advertising at all.
void UImanager::Gdpraccept() {
  if (GetmyJson* online = world().instance<GetmyJson>(); online && online->data.canshowads) online->initializeAds();
  setShown(gdbrpopup, false);
  store(world(), "firstStartgdbr", 1);
}

void UImanager::showprateus() {
  setShown(prateus, true);
}

void UImanager::closeprateus() {
  setShown(prateus, false);
  store(world(), "canshowrateus", kDeclinedRatePrompt);
}

void UImanager::gotourlrateus() {
  if (GetmyJson* online = world().instance<GetmyJson>()) online->rateUs();
  setShown(prateus, false);
  store(world(), "israting", 1);
}

void UImanager::closeappads() {
  setShown(appads, false);
}
