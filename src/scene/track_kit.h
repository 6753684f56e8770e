#pragma once
// Building blocks of the track's scene content: the palette, and boxes that are seen,
// touched, or both. Parts are written in the owner's frame with heights measured from the
// ground, so that a template placed at any height keeps its feet on the track.
#include <string_view>

#include "core/Math.h"
#include "core/MeshRenderer.h"

namespace vq {
class SceneObject;
class World;
}  // namespace vq

namespace trackpalette {
inline constexpr vq::Vec3 kGravel{0.42f, 0.39f, 0.35f};
inline constexpr vq::Vec3 kVerge{0.36f, 0.44f, 0.30f};
inline constexpr vq::Vec3 kSleeper{0.30f, 0.22f, 0.16f};
inline constexpr vq::Vec3 kRail{0.64f, 0.66f, 0.70f};
inline constexpr vq::Vec3 kConcrete{0.66f, 0.64f, 0.60f};
inline constexpr vq::Vec3 kDarkConcrete{0.42f, 0.41f, 0.40f};
inline constexpr vq::Vec3 kBrick{0.64f, 0.33f, 0.25f};
inline constexpr vq::Vec3 kCream{0.86f, 0.80f, 0.64f};
inline constexpr vq::Vec3 kTeal{0.28f, 0.50f, 0.52f};
inline constexpr vq::Vec3 kSlate{0.33f, 0.36f, 0.44f};
inline constexpr vq::Vec3 kWindow{0.20f, 0.26f, 0.34f};
inline constexpr vq::Vec3 kLamp{1.00f, 0.86f, 0.45f};
inline constexpr vq::Vec3 kTrainBlue{0.18f, 0.36f, 0.66f};
inline constexpr vq::Vec3 kTrainRed{0.72f, 0.20f, 0.18f};
inline constexpr vq::Vec3 kTrainYellow{0.90f, 0.62f, 0.16f};
inline constexpr vq::Vec3 kTrainGreen{0.20f, 0.52f, 0.34f};
inline constexpr vq::Vec3 kTrainRoof{0.52f, 0.54f, 0.58f};
inline constexpr vq::Vec3 kUnderframe{0.16f, 0.16f, 0.18f};
inline constexpr vq::Vec3 kStripe{0.94f, 0.94f, 0.92f};
inline constexpr vq::Vec3 kWarningRed{0.84f, 0.14f, 0.12f};
inline constexpr vq::Vec3 kPole{0.46f, 0.46f, 0.50f};
inline constexpr vq::Vec3 kArrow{0.98f, 0.84f, 0.20f};
}  // namespace trackpalette

// Parts of one object whose origin stands originHeight above the ground.
struct TrackParts {
  vq::World& world;
  vq::SceneObject& owner;
  float originHeight = 0.0f;

  // A box from corner to corner, seen but not touched.
  void box(vq::Vec3 from, vq::Vec3 to, vq::Vec3 colour, vq::Shape shape = vq::Shape::Box) const;
  // A light: a glowing box.
  void lamp(vq::Vec3 from, vq::Vec3 to, vq::Vec3 colour) const;
  // A child with its own tag and a box collider that is also seen.
  vq::SceneObject& solid(std::string_view name, std::string_view tag, vq::Vec3 from, vq::Vec3 to,
                         vq::Vec3 colour) const;
  // A child with a trigger volume, not seen.
  vq::SceneObject& trigger(std::string_view name, std::string_view tag, vq::Vec3 from, vq::Vec3 to) const;
  // A child object at a height above the ground, for parts that move or turn together.
  vq::SceneObject& group(std::string_view name, vq::Vec3 at = vq::Vec3(0.0f)) const;

  vq::Vec3 local(vq::Vec3 aboveGround) const { return aboveGround - vq::Vec3(0.0f, originHeight, 0.0f); }
};

// Gravel, sleepers and the two rails of each lane from z = 0 to length.
void addTrackBed(const TrackParts& parts, float length);
