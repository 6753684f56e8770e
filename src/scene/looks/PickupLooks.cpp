// Coins and pick-ups: each pick-up a toy-like model of its power, in colours of its own,
// a little brighter than the scenery so that it stands out on the track.
#include <string_view>

#include "core/MeshRenderer.h"
#include "core/World.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"
#include "scene/looks/PowerModels.h"

namespace {
using vq::Shape;
using vq::Vec3;
using namespace powerlook;

constexpr float kGlow = 0.25f;  // how much of its colour a pick-up gives off

// The child that carries a part's look: the one the behaviour turns, if it is there.
vq::SceneObject& partNamed(vq::SceneObject& owner, std::string_view name) {
  if (vq::SceneObject* part = owner.findChild(name)) return *part;
  return addJoint(owner.world(), owner, name, Vec3(0.0f));
}

void glowing(vq::MeshRenderer& mesh, float amount = kGlow) {
  mesh.material.emissive = mesh.material.colour * amount;
}

// The glyph "x2" in boxes on the face of a token facing -z (side -1) or +z (side +1),
// drawn so that it reads from that side.
void addTimesTwo(vq::World& world, vq::SceneObject& token, float side, Vec3 colour) {
  const float z = side * 0.09f;
  const float depth = 0.03f;
  for (float turn : {45.0f, -45.0f}) {
    vq::SceneObject& bar = turnedJoint(world, token, "x", {side * 0.17f, -0.04f, z}, {0.0f, 0.0f, turn});
    glowing(addShape(bar, Shape::Box, {0.05f, 0.26f, depth}, Vec3(0.0f), colour), 0.5f);
  }
  // The "2" as a seven-segment figure: top, upper right, middle, lower left, bottom.
  struct Segment {
    float x, y, width, height;
  };
  constexpr Segment kTwo[] = {{0.0f, 0.16f, 0.2f, 0.05f},
                              {0.08f, 0.08f, 0.05f, 0.15f},
                              {0.0f, 0.0f, 0.2f, 0.05f},
                              {-0.08f, -0.08f, 0.05f, 0.15f},
                              {0.0f, -0.16f, 0.2f, 0.05f}};
  for (const Segment& s : kTwo)
    glowing(addShape(token, Shape::Box, {s.width, s.height, depth}, {-side * (0.13f + s.x), s.y, z}, colour), 0.5f);
}

void addDoubleCoins(vq::World& world, vq::SceneObject& look) {
  addShape(look, Shape::CoinDisc, {0.9f, 0.9f, 0.16f}, Vec3(0.0f), kMagenta);
  for (float side : {-1.0f, 1.0f}) addTimesTwo(world, look, side, kGold);
}

void addSneakerPickup(vq::World& world, vq::SceneObject& look) {
  // One big shoe, turned a little so that its side and its wing show.
  vq::SceneObject& shoe = turnedJoint(world, look, "shoe", Vec3(0.0f), {0.0f, 35.0f, 0.0f});
  shoe.setLocalScale(Vec3(2.6f));
  addSneaker(world, shoe, 1.0f);
}

void addMagnetPickup(vq::World& world, vq::SceneObject& look) {
  addHorseshoe(world, addJoint(world, look, "magnet", {0.0f, -0.1f, 0.0f}));
}

void addBoardPickup(vq::World& world, vq::SceneObject& look) {
  // Standing on its tail, tipped back, so that its deck and stripe face the runner.
  vq::SceneObject& board = turnedJoint(world, look, "deck", Vec3(0.0f), {-20.0f, 0.0f, 0.0f});
  addShape(board, Shape::Capsule, {0.42f, 1.1f, 0.09f}, Vec3(0.0f), kBoardBlue);
  glowing(addShape(board, Shape::Box, {0.1f, 0.78f, 0.11f}, Vec3(0.0f), kGold), 0.4f);
  for (float end : {-0.34f, 0.34f}) addShape(board, Shape::Box, {0.3f, 0.05f, 0.12f}, {0.0f, end, 0.0f}, kWhite);
}

void addJetpackPickup(vq::World& world, vq::SceneObject& look) {
  vq::SceneObject& pack = addJoint(world, look, "pack", {0.0f, 0.05f, 0.0f});
  pack.setLocalScale(Vec3(1.6f));
  addJetpack(world, pack, false);
}

void addRocketPickup(vq::World& world, vq::SceneObject& look) {
  // The long flight: a rocket, leaning into its climb.
  vq::SceneObject& rocket = turnedJoint(world, look, "rocket", {0.0f, 0.1f, 0.0f}, {0.0f, 0.0f, -25.0f});
  addRocket(world, rocket, true);
}

void addMysteryBox(vq::World& world, vq::SceneObject& look) {
  constexpr float kSide = 0.72f;
  addShape(look, Shape::Box, Vec3(kSide), Vec3(0.0f), kBoxBlue);
  // The ribbon round it both ways, and a bow on top.
  glowing(addShape(look, Shape::Box, {0.16f, kSide + 0.02f, kSide + 0.02f}, Vec3(0.0f), kGold), 0.35f);
  glowing(addShape(look, Shape::Box, {kSide + 0.02f, kSide + 0.02f, 0.16f}, Vec3(0.0f), kGold), 0.35f);
  for (float side : {-1.0f, 1.0f}) {
    vq::SceneObject& loop =
        turnedJoint(world, look, "bow", {side * 0.12f, kSide * 0.5f + 0.08f, 0.0f}, {0.0f, 0.0f, side * -35.0f});
    glowing(addShape(loop, Shape::Sphere, {0.26f, 0.14f, 0.12f}, Vec3(0.0f), kGold), 0.35f);
  }
  // A question mark on the front and the back: its hook, its stem and its dot.
  for (float z : {-kSide * 0.5f - 0.01f, kSide * 0.5f + 0.01f}) {
    for (const auto& [at, size] : {std::pair{Vec3(0.0f, 0.2f, z), Vec3(0.2f, 0.05f, 0.02f)},
                                   std::pair{Vec3(0.09f, 0.13f, z), Vec3(0.05f, 0.12f, 0.02f)},
                                   std::pair{Vec3(0.03f, 0.05f, z), Vec3(0.1f, 0.05f, 0.02f)},
                                   std::pair{Vec3(0.0f, -0.03f, z), Vec3(0.05f, 0.1f, 0.02f)},
                                   std::pair{Vec3(0.0f, -0.17f, z), Vec3(0.06f, 0.06f, 0.02f)}})
      glowing(addShape(look, Shape::Box, size, at, kWhite), 0.6f);
  }
}

void addKey(vq::World& world, vq::SceneObject& look) {
  vq::SceneObject& key = turnedJoint(world, look, "key", Vec3(0.0f), {0.0f, 0.0f, -30.0f});
  // The bow is a ring: a disc with a darker hole in its middle.
  glowing(addShape(key, Shape::CoinDisc, {0.5f, 0.5f, 0.12f}, {0.0f, 0.3f, 0.0f}, kKeyBlue), 0.45f);
  addShape(key, Shape::CoinDisc, {0.18f, 0.18f, 0.14f}, {0.0f, 0.3f, 0.0f}, kKeyBlue * 0.3f);
  glowing(addShape(key, Shape::Box, {0.12f, 0.62f, 0.1f}, {0.0f, -0.16f, 0.0f}, kKeyBlue), 0.45f);
  glowing(addShape(key, Shape::Box, {0.18f, 0.09f, 0.1f}, {0.12f, -0.38f, 0.0f}, kKeyBlue), 0.45f);
  glowing(addShape(key, Shape::Box, {0.14f, 0.09f, 0.1f}, {0.1f, -0.22f, 0.0f}, kKeyBlue), 0.45f);
}

void addPlainToken(vq::SceneObject& look) {
  glowing(addShape(look, Shape::Sphere, Vec3(0.6f), Vec3(0.0f), kWhite), 0.5f);
}
}  // namespace

void addCoinLook(vq::SceneObject& coin) {
  vq::MeshRenderer& disc =
      addShape(partNamed(coin, "Coincon"), Shape::CoinDisc, {0.62f, 0.62f, 0.12f}, Vec3(0.0f), kGold);
  disc.material.emissive = kGold * 0.3f;
}

void addPickupLook(vq::SceneObject& pickup, std::string_view tag) {
  vq::World& world = pickup.world();
  vq::SceneObject& spinning = partNamed(pickup, "conitem");
  spinning.setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  // Upright again inside the turning part.
  vq::SceneObject& look = addJoint(world, spinning, "look", Vec3(0.0f));
  look.setLocalRotation(glm::inverse(spinning.localRotation()));
  if (tag == "iteamgiay")
    addSneakerPickup(world, look);
  else if (tag == "namcham")
    addMagnetPickup(world, look);
  else if (tag == "x2coin")
    addDoubleCoins(world, look);
  else if (tag == "van")
    addBoardPickup(world, look);
  else if (tag == "bay")
    addJetpackPickup(world, look);
  else if (tag == "baycao")
    addRocketPickup(world, look);
  else if (tag == "hopqua")
    addMysteryBox(world, look);
  else if (tag == "key")
    addKey(world, look);
  else
    addPlainToken(look);
  glowAll(look, kGlow);
}
