/*
 * One routine walks 30 steps of 8 along z and, at the steps in kGroupSteps, calls spawnGroup,
 * which draws a length and a lane; both use locationship as their cursor.
 */
#include "track/Makeship.h"

#include <algorithm>
#include <array>

#include "core/World.h"

namespace {
constexpr int kSteps = 30;
constexpr float kCarLength = 8.0f;
constexpr float kCarHeight = 1.6f;
// The steps that spawn a group.
constexpr std::array<int, 7> kGroupSteps{0, 5, 10, 15, 20, 25, 29};
constexpr std::array<int, 3> kGroupCars{1, 3, 5};
constexpr std::array<float, 3> kLanes{0.0f, -2.5f, 2.5f};
}  // namespace

void Makeship::onStart() {
  startRoutine(spawn(kSteps));
}

vq::Routine Makeship::spawn(int count) {
  co_await vq::wait(1.0f);
  for (int i = 0; i < count; ++i) {
    // Set afresh at every step, so the cars of an earlier group don't shift later ones: step 5 is
    // at 40 whether the first group had one car or five.
    locationship.z = datalocation + kCarLength * static_cast<float>(i);
    if (std::ranges::find(kGroupSteps, i) != kGroupSteps.end()) spawnGroup();
    co_await vq::wait(0.01f);
  }
  datalocation = locationship.z;
}

void Makeship::spawnGroup() {
  const int cars = kGroupCars[static_cast<size_t>(world().random().range(0, 3))];
  locationship.x = kLanes[static_cast<size_t>(world().random().range(0, 3))];
  locationship.y = kCarHeight;
  const vq::SceneObject* from = ship.get();
  for (int c = 0; c < cars; ++c) {
    if (from) {
      vq::SceneObject& car = world().instantiate(*from, vq::Vec3(0.0f), object().rotation(), &object());
      // The local position counts from the spawner, the car's parent.
      car.setLocalPosition(locationship);
    }
    locationship.z += kCarLength;
  }
}
