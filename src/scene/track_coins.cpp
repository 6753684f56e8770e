// The coin and pick-up templates the builder lays, and the volume that travels behind the
// character to clear them and the passed obstacles.
#include <array>
#include <string_view>

#include "core/Physics.h"
#include "core/World.h"
#include "run/Onhaveitemgiay.h"
#include "run/Tags.h"
#include "scene/TrackFollower.h"
#include "scene/looks/Looks.h"
#include "scene/track.h"
#include "track/track.h"

namespace {

constexpr float kCoinRadius = 0.5f;
constexpr float kPickupRadius = 0.7f;

// Shown and at work from the moment it is laid, so that the travelling volume needs to
// meet it only once it is behind.
vq::SceneObject& coinTemplate(vq::World& world) {
  vq::SceneObject& coin = world.createTemplate("makeitemcoin");
  coin.setTag(tags::kCoin);
  world.create("Coincon", &coin);
  auto& sphere = coin.add<vq::SphereCollider>();
  sphere.setRadius(kCoinRadius);
  sphere.setTrigger(true);
  // The volume the last coin of a flight's trail gets, so that the character passing the
  // end of the trail touches it anywhere.
  auto& end = coin.add<vq::BoxCollider>();
  end.setTrigger(true);
  end.setEnabled(false);
  coin.add<Chekdestroi>();
  addCoinLook(coin);
  return coin;
}

struct PickupTemplate {
  std::string_view name;
  std::string_view tag;
  vq::ObjectRef Makesupway::*field;
};

constexpr std::array<PickupTemplate, 8> kPickups{{
    {"makeitemx2coin", tags::kX2coin, &Makesupway::makeitemx2coin},
    {"makeitemnhay", tags::kIteamgiay, &Makesupway::makeitemnhay},
    {"makeitemhutcoin", tags::kNamcham, &Makesupway::makeitemhutcoin},
    {"makeitembay", tags::kBay, &Makesupway::makeitembay},
    {"makeitembaylong", tags::kBaycao, &Makesupway::makeitembaylong},
    {"makeitemkey", tags::kKey, &Makesupway::makeitemkey},
    {"makeitembox", tags::kHopqua, &Makesupway::makeitembox},
    {"makeitemvan", tags::kVan, &Makesupway::makeitemvan},
}};

// Shown and turning from the moment it is laid.
vq::SceneObject& pickupTemplate(vq::World& world, const PickupTemplate& kind) {
  vq::SceneObject& pickup = world.createTemplate(kind.name);
  pickup.setTag(kind.tag);
  world.create("conitem", &pickup);
  auto& sphere = pickup.add<vq::SphereCollider>();
  sphere.setRadius(kPickupRadius);
  sphere.setTrigger(true);
  pickup.add<Intheitem>();
  if (kind.tag == tags::kIteamgiay) addSneakerHop(world, pickup);
  addPickupLook(pickup, kind.tag);
  return pickup;
}

// A slab 20 behind the character, where the camera no longer sees what leaves it, across
// the lanes and up to above the flights' trails. Thin, so that it meets only the few
// objects passing through it: what leaves it behind is gone. Deep enough that a coin
// passing at flight speed is inside it for a few physics steps.
constexpr float kVolumeBehind = 20.0f;
constexpr float kVolumeDepth = 2.0f;
constexpr float kVolumeTop = 20.0f;
constexpr float kVolumeHalfWidth = 7.0f;

void travellingVolume(vq::World& world) {
  vq::SceneObject& volume = world.create("goodCPU");
  volume.setTag(tags::kSensor);
  auto& body = volume.add<vq::RigidBody>();
  body.useGravity = false;
  auto& box = volume.add<vq::BoxCollider>();
  box.setTrigger(true);
  box.setCenter({0.0f, kVolumeTop * 0.5f - 1.0f, -kVolumeBehind});
  box.setSize({2 * kVolumeHalfWidth, kVolumeTop + 2.0f, kVolumeDepth});
  volume.add<TrackFollower>();
  auto& clearing = volume.add<goodCPU>();
  // Both volumes are one: the second rides on the first's box.
  volume.add<GoddCPUshow>();
  const auto effect = [&world](std::string_view name) {
    vq::SceneObject& o = world.create(name);
    addLaneSparkle(o);
    o.setActive(false);
    return &o;
  };
  clearing.bum = effect("bum");
  clearing.bumleft = effect("bumleft");
  clearing.bumright = effect("bumright");
}

}  // namespace

// A hop as the sneakers go on. The sensor has the travelling volume's tag, so that the
// volume meeting a pick-up left on the track sets off no hop.
void addSneakerHop(vq::World& world, vq::SceneObject& pickup) {
  vq::SceneObject& sensor = world.create("Onhaveitemgiay", &pickup);
  sensor.setTag(tags::kSensor);
  auto& sphere = sensor.add<vq::SphereCollider>();
  sphere.setRadius(kPickupRadius);
  sphere.setTrigger(true);
  sensor.add<Onhaveitemgiay>();
}

void addCoinTemplates(vq::World& world, Makesupway& builder) {
  builder.makeitemcoin = &coinTemplate(world);
  for (const PickupTemplate& kind : kPickups) builder.*kind.field = &pickupTemplate(world, kind);
  travellingVolume(world);
}
