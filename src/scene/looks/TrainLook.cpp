// A train that drives at the character: its lamps lit bright and the light they throw on
// the track, so that it reads as moving from far off, before it moves; and its horn.
#include "core/Audio.h"
#include "core/MeshRenderer.h"
#include "core/SceneObject.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"
#include "scene/looks/PowerModels.h"
#include "scene/looks/TrainHorn.h"
#include "ui/Soundclips.h"

namespace {
using powerlook::shining;
using vq::Shape;
using vq::Vec3;

constexpr Vec3 kHeadlight{1.0f, 1.0f, 0.94f};
constexpr Vec3 kHalo{1.0f, 0.88f, 0.55f};
constexpr Vec3 kSign{1.0f, 0.62f, 0.12f};
constexpr Vec3 kBeacon{1.0f, 0.2f, 0.12f};
// The ground the lamps light: the gravel's colour with a warm glow.
constexpr Vec3 kPool{0.44f, 0.41f, 0.36f};
constexpr Vec3 kPoolGlow{0.16f, 0.13f, 0.05f};

}  // namespace

void addMovingTrainLook(vq::SceneObject& body, float frontZ, float groundY) {
  // Lamps stand a little proud of the front face, so that they cover the standing
  // train's painted ones.
  const float face = frontZ - 0.06f;
  for (float side : {-0.65f, 0.65f}) {
    // Burning white, in a warm halo.
    vq::MeshRenderer& lamp =
        addShape(body, Shape::CoinDisc, {0.36f, 0.36f, 0.08f}, {side, groundY + 0.72f, face}, kHeadlight);
    lamp.material.emissive = kHeadlight;
    lamp.castsShadow = false;
    shining(addShape(body, Shape::CoinDisc, {0.5f, 0.5f, 0.05f}, {side, groundY + 0.72f, face + 0.02f}, kHalo));
  }
  // The route sign over the windscreen and a beacon on the roof.
  shining(addShape(body, Shape::Box, {1.1f, 0.22f, 0.05f}, {0.0f, groundY + 2.68f, face}, kSign));
  shining(addShape(body, Shape::Sphere, {0.22f, 0.16f, 0.22f}, {0.0f, groundY + 3.28f, frontZ + 0.5f}, kBeacon));
  // The light thrown ahead on the track, fading along it: flat patches just above the
  // gravel, lit by the sun as the gravel is, with a warm glow of their own.
  for (int i = 0; i < 3; ++i) {
    constexpr float kLength = 2.0f;
    const float fade = 1.0f - 0.3f * static_cast<float>(i);
    vq::MeshRenderer& pool =
        addShape(body, Shape::Box, {1.6f - 0.2f * static_cast<float>(i), 0.01f, kLength},
                 {0.0f, groundY + 0.02f, frontZ - kLength * (static_cast<float>(i) + 0.5f)}, kPool);
    pool.material.emissive = kPoolGlow * fade;
    pool.castsShadow = false;
  }
  auto& horn = body.add<vq::AudioSource>();
  horn.setClip(soundclips::kTrainHorn);
  // Under the coins and the pick-ups, which matter more to the player.
  horn.volume = 0.6f;
  body.add<TrainHorn>();
}
