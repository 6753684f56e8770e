#include "chase/folow.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseState.h"
#include "core/World.h"

namespace {
// The chaser's height stays within these, whatever the character does in the air.
constexpr float kLowest = -1, kHighest = 7;
constexpr float kStartDistance = 20;
// While it follows, the chaser runs this far to one side of the character, so that the
// camera sees the character past him: to its right in the left lane, to its left elsewhere,
// the sides it takes for the catch.
constexpr float kFollowSide = 0.6f, kLeftLaneUpTo = -2;
}  // namespace

float folow::side(float x, float height1) {
  if (height1 != 0) return height1;
  return x <= kLeftLaneUpTo ? kFollowSide : -kFollowSide;
}

void folow::onStart() {
  ChaseState::Folow& state = world().context<ChaseState>().folow;
  state.distance = kStartDistance;
  state.height1 = 0;
}

void folow::onLateFrame() {
  const vq::SceneObject* followed = target.get();
  if (!followed) return;
  const ChaseState::Folow& state = world().context<ChaseState>().folow;
  const vq::Vec3 at = followed->position();
  wantedHeight = at.y + height;
  wantedHeight1 = at.x + side(at.x, state.height1);

  const vq::Vec3 own = object().position();
  // Eased at a rate per second, alike at any frame rate.
  const float dt = world().time().dt();
  const auto ease = [dt](float from, float to, float rate) { return from + (to - from) * (1 - std::exp(-rate * dt)); };
  currentHeight = ease(own.y, wantedHeight, heightDamping);
  currentHeight1 = ease(own.x, wantedHeight1, heightDamping1);
  object().setPosition({currentHeight1, std::clamp(currentHeight, kLowest, kHighest), at.z - state.distance});
}
