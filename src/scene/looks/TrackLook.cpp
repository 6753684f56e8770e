#include <cstdint>

#include "core/TrackGeometry.h"
#include "core/World.h"
#include "scene/looks/GivesWayTo.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"
#include "scene/looks/SceneryLoop.h"

namespace {
using vq::Shape;
using vq::Vec3;

constexpr Vec3 kGravel{0.50f, 0.46f, 0.42f};
constexpr Vec3 kVerge{0.40f, 0.56f, 0.30f};
constexpr Vec3 kField{0.45f, 0.62f, 0.33f};
constexpr Vec3 kSleeper{0.36f, 0.25f, 0.17f};
constexpr Vec3 kRail{0.60f, 0.62f, 0.66f};
constexpr Vec3 kFence{0.80f, 0.78f, 0.72f};
constexpr Vec3 kTrunk{0.42f, 0.28f, 0.18f};
constexpr Vec3 kLeaves[] = {{0.30f, 0.58f, 0.26f}, {0.40f, 0.66f, 0.28f}, {0.24f, 0.50f, 0.30f}};
constexpr Vec3 kWalls[] = {{0.93f, 0.80f, 0.62f}, {0.78f, 0.45f, 0.36f}, {0.55f, 0.70f, 0.80f},
                           {0.95f, 0.92f, 0.84f}, {0.70f, 0.62f, 0.82f}, {0.98f, 0.70f, 0.45f}};
constexpr Vec3 kRoof{0.45f, 0.42f, 0.46f};
constexpr Vec3 kGlass{0.30f, 0.40f, 0.52f};
constexpr Vec3 kHills[] = {{0.36f, 0.55f, 0.42f}, {0.42f, 0.58f, 0.40f}, {0.34f, 0.50f, 0.46f}};

constexpr float kBedHalfWidth = 4.4f;
constexpr float kVergeHalfWidth = 10.0f;

// The scenery's own dice, so that dressing the scene leaves the game's random draws alone.
struct Dice {
  uint32_t state;
  float next(float low, float high) {
    state = state * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(state >> 8) / 16777216.0f;
  }
  int pick(int count) { return static_cast<int>(next(0.0f, static_cast<float>(count) - 0.001f)); }
};

vq::SceneObject& addLoop(vq::World& world, vq::SceneObject& parent, const char* name, float slotLength, float behind) {
  vq::SceneObject& row = addJoint(world, parent, name, Vec3(0.0f));
  auto& loop = row.add<SceneryLoop>();
  loop.slotLength = slotLength;
  loop.behind = behind;
  return row;
}

// Gravel, verges, sleepers and the two rails of each lane, slotLength long.
void addLaneBed(vq::SceneObject& slot, float length) {
  addBlock(slot, {-kBedHalfWidth, -0.3f, 0.0f}, {kBedHalfWidth, 0.0f, length}, kGravel);
  addBlock(slot, {-kVergeHalfWidth, -0.32f, 0.0f}, {-kBedHalfWidth, -0.02f, length}, kVerge);
  addBlock(slot, {kBedHalfWidth, -0.32f, 0.0f}, {kVergeHalfWidth, -0.02f, length}, kVerge);
  for (float z = 0.4f; z < length; z += 2.0f) addBlock(slot, {-4.0f, 0.0f, z}, {4.0f, 0.06f, z + 0.5f}, kSleeper);
  for (const float lane : vq::track::kLaneCentres)
    for (const float side : {-0.72f, 0.72f})
      addBlock(slot, {lane + side - 0.06f, 0.06f, 0.0f}, {lane + side + 0.06f, 0.2f, length}, kRail);
}

void addTree(vq::SceneObject& slot, Vec3 at, Dice& dice) {
  const float height = dice.next(2.5f, 4.5f);
  addShape(slot, Shape::Cylinder, {0.35f, height, 0.35f}, at + Vec3(0.0f, height / 2, 0.0f), kTrunk);
  const float crown = dice.next(2.2f, 3.4f);
  addShape(slot, Shape::Sphere, Vec3(crown), at + Vec3(0.0f, height + crown * 0.3f, 0.0f), kLeaves[dice.pick(3)])
      .material.vertexColour = true;
}

void addHouse(vq::SceneObject& slot, float side, float z, Dice& dice) {
  const float width = dice.next(6.0f, 10.0f), depth = dice.next(6.0f, 9.0f), height = dice.next(4.0f, 12.0f);
  const float x = side * (dice.next(15.0f, 19.0f) + width / 2);
  const Vec3 wall = kWalls[dice.pick(6)];
  addShape(slot, Shape::Box, {width, height, depth}, {x, height / 2, z}, wall).material.vertexColour = true;
  addShape(slot, Shape::Box, {width + 0.4f, 0.5f, depth + 0.4f}, {x, height + 0.25f, z}, kRoof);
  // Rows of windows on the side that faces the track.
  const float face = x - side * (width / 2 + 0.03f);
  for (float y = 1.6f; y + 1.0f < height; y += 2.6f)
    for (float w = -depth / 2 + 1.2f; w + 1.0f < depth / 2; w += 2.2f)
      addShape(slot, Shape::Box, {0.1f, 1.2f, 1.1f}, {face, y + 0.6f, z + w + 0.55f}, kGlass);
}

void addSides(vq::SceneObject& slot, float length, Dice& dice) {
  for (float side : {-1.0f, 1.0f}) {
    // A low fence along the verge, posts every 4 units.
    addBlock(slot, {side * 10.4f - 0.05f, 0.55f, 0.0f}, {side * 10.4f + 0.05f, 0.7f, length}, kFence);
    for (float z = 0.0f; z < length; z += 4.0f)
      addBlock(slot, {side * 10.4f - 0.08f, -0.05f, z}, {side * 10.4f + 0.08f, 0.9f, z + 0.16f}, kFence);
    for (float z = dice.next(2.0f, 8.0f); z < length; z += dice.next(11.0f, 16.0f)) addHouse(slot, side, z, dice);
    for (float z = dice.next(0.0f, 6.0f); z < length; z += dice.next(7.0f, 13.0f))
      addTree(slot, {side * dice.next(11.5f, 13.5f), 0.0f, z}, dice);
  }
}

void addFarLand(vq::SceneObject& slot, float length, Dice& dice) {
  addBlock(slot, {-400.0f, -1.0f, 0.0f}, {400.0f, -0.05f, length}, kField);
  for (float side : {-1.0f, 1.0f})
    for (float z = dice.next(0.0f, 40.0f); z < length; z += dice.next(50.0f, 90.0f)) {
      const float width = dice.next(50.0f, 90.0f);
      addShape(slot, Shape::Sphere, {width, dice.next(14.0f, 30.0f), width * 0.8f},
               {side * dice.next(70.0f, 110.0f), -2.0f, z}, kHills[dice.pick(3)]);
    }
}
}  // namespace

void buildTrackLook(vq::World& world) {
  vq::SceneObject& root = world.create("tracklook");
  Dice dice{20240611u};

  // The lane bed and the houses beside it stand in for the track builder's scenery until
  // it is in the scene; the far land and hills stay.
  constexpr float kBedSlot = 40.0f;
  vq::SceneObject& bed = addLoop(world, root, "lanebed", kBedSlot, 40.0f);
  bed.add<GivesWayTo>().name = "Makesupway";
  for (int i = 0; i < 11; ++i) addLaneBed(addJoint(world, bed, "slot", {0.0f, 0.0f, kBedSlot * (i - 1)}), kBedSlot);

  constexpr float kSideSlot = 48.0f;
  vq::SceneObject& sides = addLoop(world, root, "sides", kSideSlot, 40.0f);
  sides.add<GivesWayTo>().name = "Makesupway";
  for (int i = 0; i < 8; ++i) addSides(addJoint(world, sides, "slot", {0.0f, 0.0f, kSideSlot * (i - 1)}), kSideSlot, dice);

  constexpr float kFarSlot = 200.0f;
  vq::SceneObject& far = addLoop(world, root, "farland", kFarSlot, 60.0f);
  for (int i = 0; i < 4; ++i) addFarLand(addJoint(world, far, "slot", {0.0f, 0.0f, kFarSlot * (i - 1)}), kFarSlot, dice);
}
