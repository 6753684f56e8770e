// The scenery segments the builder recycles. Each segment's origin is its near end on the
// track's centre line; it reaches `length` forward. All of them start parked far behind the
// start line, hidden, and the builder moves them into place.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "core/World.h"
#include "run/Tags.h"
#include "scene/track.h"
#include "scene/track_kit.h"
#include "track/Makesupway.h"

namespace {

namespace colour = trackpalette;

constexpr float kLongSegment = 90.0f;
constexpr float kSegment = 80.0f;
constexpr float kPiece = 40.0f;
constexpr float kParkedZ = -3000.0f;
constexpr float kStoreyHeight = 3.0f;

// A building beside the track, from z0 to z1, its facade `setback` beyond the verge edge.
struct Building {
  float z0, z1;
  float height;
  float setback;
  vq::Vec3 colour;
};

void addBuildings(const TrackParts& parts, float side, std::span<const Building> row) {
  constexpr float kVergeEdge = 10.0f;
  constexpr float kDepth = 8.0f;
  for (const Building& b : row) {
    const float facade = side * (kVergeEdge + b.setback);
    const float back = side * (kVergeEdge + b.setback + kDepth);
    const float x0 = std::min(facade, back);
    const float x1 = std::max(facade, back);
    parts.box({x0, 0.0f, b.z0}, {x1, b.height, b.z1}, b.colour);
    parts.box({x0 - 0.2f, b.height, b.z0 - 0.2f}, {x1 + 0.2f, b.height + 0.4f, b.z1 + 0.2f}, colour::kDarkConcrete);
    // A band of windows per storey on the side that faces the track.
    for (float y = 1.6f; y + 1.2f < b.height; y += kStoreyHeight)
      parts.box({facade - 0.05f, y, b.z0 + 0.8f}, {facade + 0.05f, y + 1.2f, b.z1 - 0.8f}, colour::kWindow);
  }
}

vq::SceneObject& segment(vq::World& world, std::string_view name, float length) {
  vq::SceneObject& s = world.create(name);
  addTrackBed({world, s, 0.0f}, length);
  s.setPosition({0.0f, 0.0f, kParkedZ});
  s.setActive(false);
  return s;
}

// Slots 0 and 1: city blocks.
vq::SceneObject& cityBlock(vq::World& world, std::string_view name, std::span<const Building> left,
                           std::span<const Building> right) {
  vq::SceneObject& s = segment(world, name, kLongSegment);
  const TrackParts parts{world, s, 0.0f};
  addBuildings(parts, -1.0f, left);
  addBuildings(parts, 1.0f, right);
  return s;
}

constexpr std::array<Building, 5> kMap1Left{{
    {0, 16, 12, 1, colour::kBrick},
    {18, 30, 7, 3, colour::kCream},
    {32, 52, 15, 0, colour::kSlate},
    {54, 70, 9, 2, colour::kBrick},
    {72, 88, 13, 1, colour::kCream},
}};
constexpr std::array<Building, 5> kMap1Right{{
    {2, 20, 8, 2, colour::kTeal},
    {22, 36, 14, 0, colour::kBrick},
    {38, 50, 6, 4, colour::kCream},
    {52, 72, 11, 1, colour::kSlate},
    {74, 88, 7, 2, colour::kTeal},
}};
constexpr std::array<Building, 4> kMap2Left{{
    {0, 24, 9, 0, colour::kCream},
    {26, 44, 13, 2, colour::kTeal},
    {46, 64, 7, 1, colour::kBrick},
    {66, 88, 16, 0, colour::kSlate},
}};
constexpr std::array<Building, 4> kMap2Right{{
    {0, 14, 14, 1, colour::kSlate},
    {16, 40, 8, 0, colour::kCream},
    {42, 62, 12, 2, colour::kBrick},
    {64, 88, 9, 1, colour::kTeal},
}};

// The 40-long piece: retaining walls with a lamp post at each end.
vq::SceneObject& pieceTemplate(vq::World& world) {
  vq::SceneObject& piece = world.createTemplate("makesupwaymap3");
  const TrackParts parts{world, piece, 0.0f};
  addTrackBed(parts, kPiece);
  for (const float side : {-1.0f, 1.0f}) {
    const float x0 = side * 9.4f;
    const float x1 = side * 10.2f;
    parts.box({std::min(x0, x1), 0.0f, 0.0f}, {std::max(x0, x1), 3.2f, kPiece}, colour::kConcrete);
    for (const float z : {2.0f, 22.0f}) {
      const float post = side * 8.6f;
      parts.box({post - 0.1f, 0.0f, z - 0.1f}, {post + 0.1f, 5.0f, z + 0.1f}, colour::kPole);
      parts.lamp({post - 0.3f, 5.0f, z - 0.2f}, {post + 0.3f, 5.2f, z + 0.2f}, colour::kLamp);
    }
  }
  return piece;
}

// Slot 5: a goods yard under a long canopy of beams.
vq::SceneObject& goodsYard(vq::World& world) {
  vq::SceneObject& s = segment(world, "Map6hamcho", kSegment);
  const TrackParts parts{world, s, 0.0f};
  for (float z = 4.0f; z < kSegment; z += 12.0f) {
    for (const float x : {-7.0f, 7.0f})
      parts.box({x - 0.3f, 0.0f, z - 0.3f}, {x + 0.3f, 9.0f, z + 0.3f}, colour::kPole);
    parts.box({-7.5f, 9.0f, z - 0.4f}, {7.5f, 9.6f, z + 0.4f}, colour::kSlate);
  }
  parts.box({-7.5f, 9.6f, 0.0f}, {7.5f, 9.8f, kSegment}, colour::kTeal);
  for (float z = 6.0f; z + 10.0f < kSegment; z += 18.0f)
    for (const float x : {-13.0f, 13.0f}) parts.box({x - 2.0f, 0.0f, z}, {x + 2.0f, 2.6f, z + 10.0f}, colour::kBrick);
  return s;
}

// Slot 6: high walls, painted.
vq::SceneObject& wallStretch(vq::World& world) {
  vq::SceneObject& s = segment(world, "Map5", kSegment);
  const TrackParts parts{world, s, 0.0f};
  constexpr std::array<vq::Vec3, 4> kPaint{colour::kWarningRed, colour::kTeal, colour::kArrow, colour::kTrainBlue};
  for (const float side : {-1.0f, 1.0f}) {
    const float x0 = side * 8.0f;
    const float x1 = side * 8.8f;
    parts.box({std::min(x0, x1), 0.0f, 0.0f}, {std::max(x0, x1), 5.0f, kSegment}, colour::kConcrete);
    for (size_t i = 0; i < 8; ++i) {
      const float z = 3.0f + 10.0f * static_cast<float>(i);
      const float y = 1.0f + static_cast<float>(i % 3) * 0.8f;
      const float face = side * 7.95f;
      parts.box({face - 0.05f, y, z}, {face + 0.05f, y + 1.4f, z + 5.0f},
                kPaint[(i + (side > 0 ? 1 : 0)) % kPaint.size()]);
    }
  }
  return s;
}

// Slot 7: the quiet tunnel. Entering its "backmap" zone lowers the camera and lays the
// tunnel's coin rows; tha1, th2 and th3 are its three alternative dressings.
vq::SceneObject& tunnel(vq::World& world, Makesupway& builder) {
  // goodCPU spares the object of this name when the character passes it.
  vq::SceneObject& s = segment(world, "map4", kSegment);
  const TrackParts parts{world, s, 0.0f};
  constexpr float kWallX = 6.0f;
  constexpr float kRoof = 8.0f;
  for (const float side : {-1.0f, 1.0f}) {
    const float x0 = side * kWallX;
    const float x1 = side * (kWallX + 1.0f);
    parts.box({std::min(x0, x1), 0.0f, 0.0f}, {std::max(x0, x1), kRoof, kSegment}, colour::kDarkConcrete);
  }
  parts.box({-kWallX - 1.0f, kRoof, 0.0f}, {kWallX + 1.0f, kRoof + 1.0f, kSegment}, colour::kDarkConcrete);
  parts.box({-kWallX - 1.5f, 0.0f, -0.5f}, {kWallX + 1.5f, kRoof + 2.5f, 0.5f}, colour::kConcrete);
  parts.trigger("backmap", tags::kBackmap, {-4.4f, 0.0f, 5.0f}, {4.4f, 6.0f, 75.0f});

  vq::SceneObject& posters = parts.group("tha1");
  const TrackParts posterParts{world, posters, 0.0f};
  for (float z = 6.0f; z + 4.0f < kSegment; z += 10.0f)
    for (const float face : {-kWallX + 0.05f, kWallX - 0.05f})
      posterParts.box({face - 0.05f, 1.5f, z}, {face + 0.05f, 4.0f, z + 3.0f},
                      z < 40.0f ? colour::kCream : colour::kTeal);

  vq::SceneObject& lamps = parts.group("th2");
  const TrackParts lampParts{world, lamps, 0.0f};
  for (float z = 5.0f; z < kSegment; z += 8.0f)
    lampParts.lamp({-0.4f, kRoof - 0.3f, z}, {0.4f, kRoof - 0.1f, z + 1.5f}, colour::kLamp);

  vq::SceneObject& ribs = parts.group("th3");
  const TrackParts ribParts{world, ribs, 0.0f};
  for (float z = 8.0f; z < kSegment; z += 16.0f) {
    for (const float x : {-kWallX + 0.3f, kWallX - 0.3f})
      ribParts.box({x - 0.3f, 0.0f, z - 0.4f}, {x + 0.3f, kRoof, z + 0.4f}, colour::kSlate);
    ribParts.box({-kWallX, kRoof - 0.6f, z - 0.4f}, {kWallX, kRoof, z + 0.4f}, colour::kSlate);
  }

  builder.tha1 = &posters;
  builder.th2 = &lamps;
  builder.th3 = &ribs;
  return s;
}

}  // namespace

void addScenery(vq::World& world, Makesupway& builder) {
  builder.makesupwaymap3 = &pieceTemplate(world);
  // The layout only asks that its template exists; the piece is the template it lays.
  builder.makesupway = builder.makesupwaymap3;
  builder.Map1 = &cityBlock(world, "Map1", kMap1Left, kMap1Right);
  builder.Map2 = &cityBlock(world, "Map2", kMap2Left, kMap2Right);
  builder.Map6hamcho = &goodsYard(world);
  builder.Map5 = &wallStretch(world);
  builder.Map4 = &tunnel(world, builder);
}
