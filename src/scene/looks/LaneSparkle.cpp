/*
 * Builds a star-shaped glint and plays it once per showing. addLaneSparkle makes the star as a
 * child and hands it to the component; restart() rewinds the clock, onFrame() advances it, and
 * both set the star through pose().
 */
#include "scene/looks/LaneSparkle.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/World.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"
#include "scene/looks/PowerModels.h"

namespace {
constexpr vq::Vec3 kSparkle{1.0f, 0.96f, 0.7f};
constexpr float kDegreesTurned = 90.0f;
}  // namespace

void LaneSparkle::onEnable() {
  restart();
}

void LaneSparkle::onFrame() {
  // A move while shown brings no onEnable, so the position is compared with the one restart()
  // stored.
  if (object().position() != at_) restart();
  seconds_ += world().time().dt();
  if (seconds_ >= kSeconds) {
    object().setActive(false);
    return;
  }
  pose();
}

void LaneSparkle::restart() {
  at_ = object().position();
  seconds_ = 0.0f;
  pose();
}

void LaneSparkle::pose() {
  // Without a star there is nothing to pose, but the clock still runs out and hides the object.
  vq::SceneObject* shape = star.get();
  if (!shape) return;
  const float t = seconds_ / kSeconds;
  // Open at once and close more slowly: the light of a glint, not a pulse.
  const float size = std::sin(glm::pi<float>() * std::sqrt(t));
  // The peak comes at t = 0.25, 0.075 s in: sqrt(t) is 0.5, the sine is 1 and the scale 0.05 +
  // 0.95 = 1. The 0.05 keeps the scale above zero when the sine is 0.
  shape->setLocalScale(vq::Vec3(0.05f + 0.95f * size));
  shape->setLocalEulerAngles({0.0f, 0.0f, kDegreesTurned * t});
}

void addLaneSparkle(vq::SceneObject& effect) {
  using powerlook::shining;
  vq::World& world = effect.world();
  // Facing the camera behind the character: the rays lie across the track.
  vq::SceneObject& star = addJoint(world, effect, "star", vq::Vec3(0.0f));
  shining(addShape(star, vq::Shape::Box, {0.08f, 0.9f, 0.02f}, vq::Vec3(0.0f), kSparkle));
  shining(addShape(star, vq::Shape::Box, {0.9f, 0.08f, 0.02f}, vq::Vec3(0.0f), kSparkle));
  vq::SceneObject& diagonal = powerlook::turnedJoint(world, star, "diagonal", vq::Vec3(0.0f), {0.0f, 0.0f, 45.0f});
  shining(addShape(diagonal, vq::Shape::Box, {0.05f, 0.45f, 0.02f}, vq::Vec3(0.0f), kSparkle));
  shining(addShape(diagonal, vq::Shape::Box, {0.45f, 0.05f, 0.02f}, vq::Vec3(0.0f), kSparkle));
  shining(addShape(star, vq::Shape::Sphere, vq::Vec3(0.16f), vq::Vec3(0.0f), vq::Vec3(1.0f)));
  effect.add<LaneSparkle>().star = &star;
}
