/*
 * Lays a field and hills beside the track that keep up with the player. buildTrackLook fills four
 * slots through addFarLand, handing one Dice on by reference so that its draws continue from slot
 * to slot. The slots hang under a SceneryLoop, which moves them round during play.
 */
#include <cstdint>

#include "core/World.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"
#include "scene/looks/SceneryLoop.h"

namespace {
using vq::Shape;
using vq::Vec3;

constexpr Vec3 kField{0.45f, 0.62f, 0.33f};
constexpr Vec3 kHills[] = {{0.36f, 0.55f, 0.42f}, {0.42f, 0.58f, 0.40f}, {0.34f, 0.50f, 0.46f}};

// The scenery's own dice, so that dressing the scene leaves the game's random draws alone.
struct Dice {
  uint32_t state;
  float next(float low, float high) {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits, which a float holds exactly, over 2^24 give a fraction from 0 to just
    // under 1.
    return low + (high - low) * static_cast<float>(state >> 8) / 16777216.0f;
  }
  // The 0.001 keeps the result below count: pick(3) draws at most about 2.999, which the cast cuts
  // to 2.
  int pick(int count) { return static_cast<int>(next(0.0f, static_cast<float>(count) - 0.001f)); }
};

// The loop counts every child of the returned row as a slot, so add only slots to it.
vq::SceneObject& addLoop(vq::World& world, vq::SceneObject& parent, const char* name, float slotLength, float behind) {
  vq::SceneObject& row = addJoint(world, parent, name, Vec3(0.0f));
  auto& loop = row.add<SceneryLoop>();
  loop.slotLength = slotLength;
  loop.behind = behind;
  return row;
}

void addFarLand(vq::SceneObject& slot, float length, Dice& dice) {
  addBlock(slot, {-400.0f, -1.0f, 0.0f}, {400.0f, -0.05f, length}, kField);
  // With length 200 a side gets two to four hills. An extra draw here would shift all the hills
  // after it.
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
  // Seeded so that the hills stand where they always have.
  Dice dice{820819173u};

  constexpr float kFarSlot = 200.0f;
  vq::SceneObject& far = addLoop(world, root, "farland", kFarSlot, 60.0f);
  // Slots start at -200, 0, 200 and 400, a row 800 long; once the player is past 60, the first
  // moves to 600.
  for (int i = 0; i < 4; ++i)
    addFarLand(addJoint(world, far, "slot", {0.0f, 0.0f, kFarSlot * (i - 1)}), kFarSlot, dice);
}
