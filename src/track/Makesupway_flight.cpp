// The coin trails the two flights follow, at flight height on the three lanes, each with
// three pick-ups after its end and a marked last coin that ends the flight once passed.
#include <array>

#include "core/Physics.h"
#include "core/World.h"
#include "progress/progress.h"
#include "run/run.h"
#include "track/Makesupway.h"

namespace {

using Pickup = Makesupway::Pickup;

constexpr float kTrailHeight = 14.5f;
constexpr float kTrailStep = 2.0f;
constexpr float kLaneX = 2.5f;
constexpr float kHalfLaneX = 1.25f;

// The three pick-ups after a trail, for the middle, left and right rail; one row is drawn.
using PickupRow = std::array<Pickup, 3>;
constexpr std::array<PickupRow, 4> kAfterJetpackTrail{{
    {Pickup::hutcoin, Pickup::baylongcoin, Pickup::x2coin},
    {Pickup::baylongcoin, Pickup::x2coin, Pickup::van},
    {Pickup::x2coin, Pickup::van, Pickup::box},
    {Pickup::van, Pickup::box, Pickup::key},
}};
constexpr std::array<PickupRow, 4> kAfterLongTrail{{
    {Pickup::hutcoin, Pickup::x2coin, Pickup::x2coin},
    {Pickup::box, Pickup::x2coin, Pickup::van},
    {Pickup::x2coin, Pickup::van, Pickup::box},
    {Pickup::van, Pickup::box, Pickup::key},
}};

// The jetpack trail: 19 rows of three, then the pick-ups.
constexpr int kJetpackSteps = 20;
constexpr float kJetpackStepWait = 0.005f;
// The long trail: coins on one rail at a time, changing rail every 10.
constexpr int kLongTrailCoins = 150;
constexpr int kLongTrailCoinsPerLevel = 45;
constexpr int kRailRun = 10;
constexpr float kLongStepWait = 0.01f;

// The trigger volumes that the last coins of the trails get, so that the character
// touches them wherever it passes the end.
struct EndVolume {
  vq::Vec3 centre, size;
};
constexpr EndVolume kJetpackEnd{{-0.177f, -120.0f, 2.467f}, {18.0f, 273.0f, 4.0f}};
constexpr EndVolume kLongEnd{{-0.389f, -100.0f, 9.8f}, {20.0f, 307.0f, 20.1f}};
constexpr vq::Vec3 kLongEndSphereCentre{0.0f, 0.0f, 4.4f};

// The coin template carries the end volume switched off.
void markEnd(vq::SceneObject& coin, const EndVolume& volume) {
  if (auto* box = coin.get<vq::BoxCollider>()) {
    box->setCenter(volume.centre);
    box->setSize(volume.size);
    box->setEnabled(true);
  }
}

void moveTo(const vq::ObjectRef& coin, vq::Vec3 at) {
  if (vq::SceneObject* o = coin.get()) o->setPosition(at);
}

}  // namespace

vq::Routine Makesupway::creacoinforitemfly(float tranformzst) {
  tranformiteflybt = {0.0f, kTrailHeight, tranformzst};
  tranformiteflyl = {-kLaneX, kTrailHeight, tranformzst};
  tranformiteflyr = {kLaneX, kTrailHeight, tranformzst};
  std::array<vq::ObjectRef, 3> lastRow;
  for (int i = 0; i < kJetpackSteps; ++i) {
    co_await vq::wait(kJetpackStepWait);
    const std::array<vq::Vec3*, 3> rails{&tranformiteflybt, &tranformiteflyl, &tranformiteflyr};
    if (i < kJetpackSteps - 1) {
      for (size_t r = 0; r < rails.size(); ++r) {
        lastRow[r] = createCoin(*rails[r]);
        rails[r]->z += kTrailStep;
      }
    } else {
      const PickupRow& row = kAfterJetpackTrail[static_cast<size_t>(world().random().range(0, 4))];
      for (size_t r = 0; r < rails.size(); ++r) createPickup(row[r], *rails[r]);
    }
  }
  for (const vq::ObjectRef& ref : lastRow)
    if (vq::SceneObject* coin = ref.get()) coin->setName(tags::kCoinend);
  if (vq::SceneObject* middle = lastRow[0].get()) markEnd(*middle, kJetpackEnd);
}

vq::Routine Makesupway::createcoinforitemflylong(float tranformzst) {
  const managerdata* store = world().instance<managerdata>();
  const int count = kLongTrailCoins + kLongTrailCoinsPerLevel * (store ? store->GetDataItemFly() : 0);
  if (!AlowlcreatecoinforFly) co_return;
  AlowlcreatecoinforFly = false;
  tranformiteflybt = {0.0f, kTrailHeight, tranformzst};
  tranformiteflyl = {-kLaneX, kTrailHeight, tranformzst};
  tranformiteflyr = {kLaneX, kTrailHeight, tranformzst};
  vq::Vec3 p = tranformiteflybt;
  // The last three coins, the newest first: a change of rail bends them towards the new one.
  std::array<vq::ObjectRef, 3> previous;
  for (int i = 0; i < count; ++i) {
    const bool changesRail = i > 0 && i % kRailRun == 0;
    const float previousX = p.x;
    if (changesRail) {
      const int r = world().random().range(0, 3);
      p.x = r == 2 ? kLaneX : r == 1 ? 0.0f : -kLaneX;
    }
    vq::SceneObject* coin = createCoin(p);
    if (changesRail && previousX != p.x) {
      const bool acrossTwoLanes = previousX == -p.x && p.x != 0.0f;
      const float towards = p.x > previousX ? 1.0f : -1.0f;
      if (acrossTwoLanes) {
        moveTo(previous[0], {towards * kHalfLaneX, p.y, p.z - kTrailStep});
        moveTo(previous[1], {0.0f, p.y, p.z - 2 * kTrailStep});
        moveTo(previous[2], {-towards * kHalfLaneX, p.y, p.z - 3 * kTrailStep});
      } else {
        // Half way between the two rails, on the outer lane's side.
        const float outer = previousX != 0.0f ? previousX : p.x;
        moveTo(previous[0], {outer > 0.0f ? kHalfLaneX : -kHalfLaneX, p.y, p.z - kTrailStep});
      }
    }
    previous = {coin, previous[0], previous[1]};
    tranformiteflybt.z += kTrailStep;
    tranformiteflyl.z += kTrailStep;
    tranformiteflyr.z += kTrailStep;
    p.z += kTrailStep;
    if (i == count - 1) {
      const PickupRow& row = kAfterLongTrail[static_cast<size_t>(world().random().range(0, 4))];
      const std::array<vq::Vec3, 3> rails{tranformiteflybt, tranformiteflyl, tranformiteflyr};
      for (size_t r = 0; r < rails.size(); ++r) createPickup(row[r], rails[r]);
    }
    co_await vq::wait(kLongStepWait);
  }
  if (vq::SceneObject* last = previous[0].get()) {
    last->setName(tags::kCoinendtem2);
    markEnd(*last, kLongEnd);
    if (auto* sphere = last->get<vq::SphereCollider>()) sphere->setCenter(kLongEndSphereCentre);
    coinend = last;
  }
  AlowlcreatecoinforFly = true;
}
