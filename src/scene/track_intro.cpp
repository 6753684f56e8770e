// The start scenery: a level crossing behind the start line where the intro train stands
// until the run starts, its barrier, and a yard of standing trains further back that the
// Makeship spawner fills.
#include "core/World.h"
#include "scene/track.h"
#include "scene/track_kit.h"
#include "track/track.h"

namespace {

namespace colour = trackpalette;

constexpr float kCrossingZ = -24.0f;
constexpr float kRoadHalfWidth = 3.0f;
constexpr float kYardZ = -320.0f;

// Boxes only: nothing of the start scenery is touched.
vq::SceneObject& introTrain(vq::World& world, vq::SceneObject& parent) {
  constexpr float kHalfLength = 4.0f;
  constexpr float kHalfWidth = 1.1f;
  vq::SceneObject& train = world.create("Shipmuvingleft", &parent);
  // Across the track, its front towards +x, waiting on the left of the lanes.
  train.setPosition({-12.0f, 1.6f, kCrossingZ});
  train.setEulerAngles({0.0f, 90.0f, 0.0f});
  const TrackParts car{world, train, 1.6f};
  car.box({-kHalfWidth, 0.35f, -kHalfLength}, {kHalfWidth, 2.9f, kHalfLength}, colour::kTrainYellow);
  car.box({-kHalfWidth, 2.9f, -kHalfLength}, {kHalfWidth, 3.2f, kHalfLength}, colour::kTrainRoof);
  car.box({-kHalfWidth - 0.02f, 1.7f, -kHalfLength + 0.8f}, {kHalfWidth + 0.02f, 2.3f, kHalfLength - 0.6f},
          colour::kWindow);
  car.lamp({-0.8f, 0.6f, kHalfLength}, {-0.5f, 0.85f, kHalfLength + 0.03f}, colour::kLamp);
  car.lamp({0.5f, 0.6f, kHalfLength}, {0.8f, 0.85f, kHalfLength + 0.03f}, colour::kLamp);
  train.add<ShipMuvinginItro>().setEnabled(false);
  return train;
}

}  // namespace

void addIntroScenery(vq::World& world, Makesupway& builder) {
  vq::SceneObject& start = world.create("mapitro");
  auto& intro = start.add<mapitro>();

  vq::SceneObject& scenery = world.create("mapitroativer", &start);
  const TrackParts road{world, scenery, 0.0f};
  road.box({-20.0f, 0.0f, kCrossingZ - kRoadHalfWidth}, {20.0f, 0.22f, kCrossingZ + kRoadHalfWidth},
           colour::kDarkConcrete);
  for (const float x : {-6.0f, 6.0f}) {
    road.box({x - 0.1f, 0.0f, kCrossingZ + kRoadHalfWidth}, {x + 0.1f, 3.0f, kCrossingZ + kRoadHalfWidth + 0.2f},
             colour::kPole);
    road.lamp({x - 0.25f, 3.0f, kCrossingZ + kRoadHalfWidth}, {x + 0.25f, 3.4f, kCrossingZ + kRoadHalfWidth + 0.2f},
              colour::kWarningRed);
  }

  vq::SceneObject& barrier = world.create("CSSidie", &start);
  const TrackParts arm{world, barrier, 0.0f};
  for (float x = -6.0f; x < 6.0f; x += 1.0f)
    arm.box({x, 1.0f, kCrossingZ + kRoadHalfWidth + 0.3f}, {x + 1.0f, 1.2f, kCrossingZ + kRoadHalfWidth + 0.4f},
            static_cast<int>(x) % 2 == 0 ? colour::kWarningRed : colour::kStripe);

  intro.mapitroativer = &scenery;
  intro.CSSidie = &barrier;
  intro.muvingship = &introTrain(world, start);

  vq::SceneObject& yard = world.create("Makeship");
  yard.setPosition({0.0f, 0.0f, kYardZ});
  yard.add<Makeship>().ship = builder.makeemtyshipdie1;
}
