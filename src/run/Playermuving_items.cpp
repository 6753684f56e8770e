// The pick-ups the character takes: coins, the powers' pick-ups, keys, mystery boxes and
// boards. Each tag is tested in turn; the powers' timers run in the in-run display.
#include <algorithm>
#include <string_view>

#include "core/Trace.h"
#include "core/World.h"
#include "progress/progress.h"
#include "run/Playermuving.h"
#include "run/Tags.h"
#include "ui/ui.h"

namespace {
// A new kind of pick-up needs its tag here as well as a branch in takePickup, which returns at
// once for a tag that is not listed.
constexpr std::string_view kPickups[] = {tags::kCoin,   tags::kIteamgiay, tags::kX2coin, tags::kNamcham, tags::kBay,
                                         tags::kHopqua, tags::kKey,       tags::kBaycao, tags::kVan};
}  // namespace

// onTriggerEnter passes in each zone the character enters, tunnel volumes included, so the tag
// test has to come before any effect or trace event.
void Playermuving::takePickup(vq::SceneObject& pickup) {
  if (std::ranges::none_of(kPickups, [&](std::string_view tag) { return pickup.hasTag(tag); })) return;
  // A jetpack is left where it lies during a flight and just after.
  if (pickup.hasTag(tags::kBay) && !allowcall) return;
  // Traced after the refusal above, so a jetpack left lying records no pick-up.
  if (vq::Trace* trace = world().trace())
    trace->event({{"ev", "pickup"}, {"tag", pickup.tag()}, {"name", pickup.name()}});

  managerdata* store = world().instance<managerdata>();
  UImanager* menus = world().instance<UImanager>();
  // Reads one of the store's levels through a member pointer; with no store in the scene the level
  // is 0 and the pick-up still counts.
  const auto level = [store](int (managerdata::*get)() const) { return store ? (store->*get)() : 0; };
  if (pickup.hasTag(tags::kCoin)) takeCoin(pickup);
  if (pickup.hasTag(tags::kIteamgiay)) {
    GetGiay();
    world().destroy(pickup);
    if (menus) menus->startRoutine(menus->delayslideritemgiay(level(&managerdata::GetDataItemGiay)));
  }
  if (pickup.hasTag(tags::kX2coin)) {
    startRoutine(EffectWenHavaeItem());
    playItemSound();
    world().destroy(pickup);
    if (menus) menus->startRoutine(menus->delayslideritemx2(level(&managerdata::GetDataItemX2)));
  }
  if (pickup.hasTag(tags::kNamcham)) {
    GetIkmagnet();
    world().destroy(pickup);
    if (menus) menus->startRoutine(menus->delayslideritemhut(level(&managerdata::GetDataItemMagnet)));
  }
  // No destroy here: jetpackPickup does it after reading the z its coin trail starts from, and
  // clears allowcall, which turns away the next jetpack.
  if (pickup.hasTag(tags::kBay)) jetpackPickup(pickup);
  if (pickup.hasTag(tags::kHopqua)) {
    startRoutine(EffectWenHavaeItem());
    playItemSound();
    run().box = true;
    world().destroy(pickup);
  }
  if (pickup.hasTag(tags::kKey)) {
    playItemSound();
    startRoutine(EffectWenHavaeItem());
    if (store) store->savekey(1);
    world().destroy(pickup);
  }
  // allowcall does not hold this one back, so it can be taken in mid-jetpack; longFlightPickup
  // then ends the jetpack's state and destroys the pick-up itself.
  if (pickup.hasTag(tags::kBaycao)) longFlightPickup(pickup);
  if (pickup.hasTag(tags::kVan)) {
    startRoutine(EffectWenHavaeItem());
    playItemSound();
    // The board taken here is the one the character mounts at once.
    if (store) store->savevan(1);
    startRoutine(delayfordestroiitemmain());
    world().destroy(pickup);
  }
}

void Playermuving::takeCoin(vq::SceneObject& coin) {
  if (Soundmanager* sounds = world().instance<Soundmanager>()) sounds->PlayCoinSound();
  if (destroicoin) world().instantiate(*destroicoin.get(), coin.position(), object().rotation(), &object());
  // A trail's last coin is told by its name, since it shares the tag of the others; taking it
  // brings the matching flight down.
  if (coin.name() == tags::kCoinend) startRoutine(exitdelaydestroiitem());
  if (coin.name() == tags::kCoinendtem2) startRoutine(exitdelaydestroiitemlong());
  world().destroy(coin);
  // With x2coin set, three coins take a count of 10 to 16, otherwise to 13; a trail's last coin
  // counts as well.
  run().coin += run().x2coin ? 2 : 1;
}
