#include "track/goodCPU.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/Physics.h"
#include "core/World.h"
#include "run/run.h"
#include "track/Chekdestroi.h"
#include "track/Intheitem.h"
#include "track/PickupTags.h"

namespace {

constexpr std::array<std::string_view, 6> kObstacleTags{tags::kDie,       tags::kShip, tags::kShipnotdie,
                                                        tags::kThanhchan, tags::kCau,  tags::kTaucat};
// Scenery that holds obstacle parts and stays shown when the character has passed them.
constexpr std::array<std::string_view, 3> kKeptScenery{"map4", "mainmap", "maphd"};
// Obstacles are hidden only once the run is under way.
constexpr float kHideFromZ = 30.0f;
// Within this of the middle a coin is in the middle lane.
constexpr float kMiddleLane = 0.1f;

void activateFirstChild(vq::SceneObject& o) {
  if (!o.children().empty()) o.children().front()->setActive(true);
}

template <size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

}  // namespace

void goodCPU::onTriggerEnter(vq::Collider& other) {
  vq::SceneObject& o = other.object();
  if (o.hasTag(tags::kHidecoin)) activateFirstChild(o);
  if (o.hasTag(tags::kCoin)) wakeCoin(o);
  if (pickuptags::isWoken(o.tag()))
    if (auto* item = o.get<Intheitem>()) item->setEnabled(true);
}

void goodCPU::wakeCoin(vq::SceneObject& coin) {
  if (auto* behaviour = coin.get<Chekdestroi>()) behaviour->setEnabled(true);
  activateFirstChild(coin);
  const vq::Vec3 at = coin.position();
  const vq::ObjectRef* effect = at.x < -kMiddleLane                         ? &bumleft
                                : at.x > kMiddleLane                        ? &bumright
                                : at.x > -kMiddleLane && at.x < kMiddleLane ? &bum
                                                                            : nullptr;
  if (vq::SceneObject* shown = effect ? effect->get() : nullptr) {
    shown->setActive(true);
    shown->setPosition(at);
  }
}

void goodCPU::onTriggerExit(vq::Collider& other) {
  vq::SceneObject& o = other.object();
  // The double-coins token goes too: nothing else takes one that was not picked up, and
  // those after a flight's trail are in no list a reset clears.
  if (o.hasTag(tags::kCoin) || pickuptags::isWoken(o.tag()) || o.hasTag(tags::kX2coin)) {
    world().destroy(o);
    return;
  }
  if (among(kObstacleTags, o.tag())) hidePassedObstacle(o);
}

void goodCPU::hidePassedObstacle(vq::SceneObject& part) {
  const Playermuving* player = world().instance<Playermuving>();
  if (!player || player->object().position().z <= kHideFromZ) return;
  vq::SceneObject& top = *part.root();
  if (!among(kKeptScenery, top.name())) top.setActive(false);
}

void goodCPU::GetStartrotay(bool value) {
  if (auto* volume = object().get<vq::BoxCollider>()) volume->setEnabled(value);
}
