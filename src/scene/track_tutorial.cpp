// The tutorial stretch over the first segment: one obstacle for each hint of the first
// run, a little after the spot where the hint shows (right at z 7.89, left at 28, jump at
// 40, roll at 55), and arrows painted on the gravel.
#include <array>

#include "core/TrackGeometry.h"
#include "core/World.h"
#include "scene/track.h"
#include "scene/track_kit.h"
#include "track/Makesupway.h"

namespace {

namespace colour = trackpalette;

struct Placed {
  const vq::ObjectRef* from;
  float x, y, z;
};

void paintArrow(const TrackParts& parts, float x, float z, float dx, float dz) {
  for (int i = 0; i < 3; ++i) {
    const float cx = x + dx * static_cast<float>(i);
    const float cz = z + dz * static_cast<float>(i);
    parts.box({cx - 0.35f, 0.21f, cz - 0.35f}, {cx + 0.35f, 0.23f, cz + 0.35f}, colour::kArrow);
  }
}

}  // namespace

void addTutorialStretch(vq::World& world, Makesupway& builder) {
  // goodCPU spares the object of this name when the character passes its obstacles.
  vq::SceneObject& stretch = world.create("maphd");
  using vq::track::kLaneCentres;
  const float left = kLaneCentres[0];
  const float middle = kLaneCentres[1];
  const float right = kLaneCentres[2];
  const std::array<Placed, 8> obstacles{{
      // Swipe right past a train in the middle lane...
      {&builder.makeemtyshipdie1, middle, 1.6f, 24.0f},
      // ...and back left past one in the right lane.
      {&builder.makeemtyshipdie1, right, 1.6f, 42.0f},
      // Jump over low barriers across the track.
      {&builder.makeembars_smore, left, 0.5f, 52.0f},
      {&builder.makeembars_smore, middle, 0.5f, 52.0f},
      {&builder.makeembars_smore, right, 0.5f, 52.0f},
      // Roll under high ones.
      {&builder.makeembars_biger, left, 2.0f, 67.0f},
      {&builder.makeembars_biger, middle, 2.0f, 67.0f},
      {&builder.makeembars_biger, right, 2.0f, 67.0f},
  }};
  for (const Placed& p : obstacles)
    world.instantiate(*p.from->get(), {p.x, p.y, p.z}, vq::Quat(1.0f, 0.0f, 0.0f, 0.0f), &stretch);

  const TrackParts marks{world, stretch, 0.0f};
  paintArrow(marks, middle + 0.2f, 9.0f, 0.8f, 0.8f);
  paintArrow(marks, right - 0.2f, 29.0f, -0.8f, 0.8f);
  paintArrow(marks, middle, 42.0f, 0.0f, 1.0f);
  paintArrow(marks, middle, 57.0f, 0.0f, 1.0f);
  stretch.setActive(false);
  builder.MapHowToPlay = &stretch;
}
