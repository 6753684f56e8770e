#include <string_view>

#include "core/MeshRenderer.h"
#include "core/World.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"

namespace {
constexpr vq::Vec3 kGold{1.0f, 0.78f, 0.16f};

vq::SceneObject& partNamed(vq::SceneObject& owner, std::string_view name) {
  if (vq::SceneObject* part = owner.findChild(name)) return *part;
  return addJoint(owner.world(), owner, name, vq::Vec3(0.0f));
}
}  // namespace

void addCoinLook(vq::SceneObject& coin) {
  addShape(partNamed(coin, "Coincon"), vq::Shape::CoinDisc, {0.7f, 0.7f, 0.12f}, vq::Vec3(0.0f), kGold);
}

void addPickupLook(vq::SceneObject& pickup, std::string_view) {
  addShape(partNamed(pickup, "conitem"), vq::Shape::Sphere, vq::Vec3(0.8f), vq::Vec3(0.0f), kGold);
}
