// What the powers put on the character: the same sneaker, magnet, jetpack and rocket as
// their pick-ups, at the size of the figure, and the flash of a pick-up.
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/MeshRenderer.h"
#include "core/World.h"
#include "scene/looks/CharacterFigure.h"
#include "scene/looks/FollowJoint.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"
#include "scene/looks/PickupFlash.h"
#include "scene/looks/PowerModels.h"

namespace {
using vq::Shape;
using vq::Vec3;
using namespace powerlook;

constexpr Vec3 kTrail{0.7f, 0.95f, 1.0f};
constexpr Vec3 kSpark{1.0f, 0.95f, 0.6f};
constexpr Vec3 kSharkGrey{0.45f, 0.52f, 0.6f};

// A sneaker over the shoe of whichever foot it is hung under, however it was turned
// when it was hung there.
void addWornSneaker(vq::World& world, vq::SceneObject& equipment, float side) {
  vq::SceneObject& shoe = addJoint(world, equipment, "onfoot", Vec3(0.0f));
  shoe.add<FollowJoint>().ancestor = "foot";
  addSneaker(world, shoe, side);
}

// Held by its bend in the fist, its poles along the hand's z axis: up, facing the camera
// behind, while the arm holds it out in front.
void addHeldMagnet(vq::World& world, vq::SceneObject& grip) {
  constexpr float kScale = 0.5f;
  vq::SceneObject& magnet = turnedJoint(world, grip, "horseshoe", {0.0f, -0.06f, 0.3f * kScale}, {90.0f, 0.0f, 0.0f});
  magnet.setLocalScale(Vec3(kScale));
  addHorseshoe(world, magnet);
  glowAll(magnet, 0.2f);
}

// What hangs on the back. On the player rather than on a model, it follows the back of
// the model that shows, so that it leans with the figure.
vq::SceneObject& onTheBack(vq::World& world, vq::SceneObject& equipment) {
  vq::SceneObject& back = addJoint(world, equipment, "onback", Vec3(0.0f));
  std::array<vq::ObjectRef, FollowJoint::kModels> joints;
  size_t found = 0;
  if (vq::SceneObject* holder = equipment.parent())
    for (vq::SceneObject* model : holder->children())
      if (vq::SceneObject* joint = model->findChild("figure/hips/torso/back"); joint && found < joints.size())
        joints[found++] = joint;
  if (found > 0) back.add<FollowJoint>().joints = joints;
  return back;
}

// The long flight's rocket pack, larger and further out than the jetpack.
void addRocketPack(vq::World& world, vq::SceneObject& back) {
  vq::SceneObject& rocket = addJoint(world, back, "rocket", {0.0f, 0.02f, -0.22f});
  rocket.setLocalScale(Vec3(0.62f));
  addRocket(world, rocket, true);
}

// The boards, by the names the shop sells them under, lying under the feet.
void addBoard(vq::World& world, vq::SceneObject& holder, std::string_view name) {
  vq::SceneObject& deck = turnedJoint(world, holder, "deck", Vec3(0.0f), {90.0f, 0.0f, 0.0f});
  if (name == "vantron") {
    // The round board: a wide pink disc with white spots.
    addShape(deck, Shape::CoinDisc, {1.05f, 1.05f, 0.09f}, Vec3(0.0f), kMagenta);
    for (const Vec3 at : {Vec3(0.25f, 0.2f, -0.05f), Vec3(-0.28f, 0.05f, -0.05f), Vec3(0.05f, -0.3f, -0.05f)})
      addShape(deck, Shape::Sphere, {0.14f, 0.14f, 0.03f}, at, kWhite);
  } else if (name == "vancamap") {
    // The shark: grey above, white below, a fin on its back and teeth at its nose.
    addShape(deck, Shape::Capsule, {0.52f, 1.35f, 0.09f}, Vec3(0.0f), kSharkGrey);
    addShape(deck, Shape::Capsule, {0.4f, 1.1f, 0.1f}, {0.0f, 0.0f, 0.01f}, kWhite);
    vq::SceneObject& fin = turnedJoint(world, deck, "fin", {0.0f, -0.15f, -0.12f}, {-90.0f, 0.0f, 0.0f});
    addShape(fin, Shape::Wedge, {0.05f, 0.2f, 0.28f}, Vec3(0.0f), kSharkGrey);
    for (float x : {-0.1f, 0.0f, 0.1f}) addShape(deck, Shape::Box, {0.05f, 0.05f, 0.11f}, {x, 0.58f, 0.0f}, kWhite);
  } else {
    // "vanchinh", the first board: sky blue with a gold stripe, as on its pick-up.
    vq::MeshRenderer& board = addShape(deck, Shape::Capsule, {0.5f, 1.3f, 0.08f}, Vec3(0.0f), kBoardBlue);
    board.material.emissive = kBoardBlue * 0.1f;
    addShape(deck, Shape::Box, {0.12f, 0.9f, 0.09f}, Vec3(0.0f), kGold);
  }
  // The model's own board gives way to the scene's.
  for (vq::SceneObject* o = holder.parent(); o; o = o->parent())
    if (vq::SceneObject* own = o->findChild("board"); own && o->get<CharacterFigure>()) {
      world.destroy(*own);
      break;
    }
}

// A streak of air trailing behind its object.
void addTrail(vq::World& world, vq::SceneObject& object) {
  vq::SceneObject& streak = turnedJoint(world, object, "streak", {0.0f, 0.0f, -0.8f}, {90.0f, 0.0f, 0.0f});
  vq::MeshRenderer& mesh = addShape(streak, Shape::Capsule, {0.05f, 1.5f, 0.05f}, Vec3(0.0f), kTrail);
  mesh.material.emissive = kTrail * 0.8f;
  mesh.castsShadow = false;
}

// `sparks` sparks in a ring `radius` round the object, the flash's burst turning them
// outwards.
void addFlash(vq::World& world, vq::SceneObject& object, Vec3 colour, float radius, int sparks) {
  vq::SceneObject& burst = addJoint(world, object, "burst", Vec3(0.0f));
  for (int i = 0; i < sparks; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(sparks);
    const float radians = glm::radians(degrees);
    const float height = (i % 2 == 0 ? 0.33f : -0.2f);
    // Each spark a streak pointing away from the character.
    vq::SceneObject& spark = turnedJoint(
        world, burst, "spark", {0.75f * std::sin(radians), height, 0.75f * std::cos(radians)}, {0.0f, degrees, 0.0f});
    const float length = (i % 2 == 0 ? 0.4f : 0.27f) * radius;
    shining(addShape(spark, Shape::Box, {0.07f * radius, 0.07f * radius, length}, Vec3(0.0f), colour));
  }
  burst.add<PickupFlash>();
}
}  // namespace

void addEquipmentLook(vq::SceneObject& equipment) {
  vq::World& world = equipment.world();
  const std::string_view name = equipment.name();
  if (name == "giayleft" || name == "santagiayleft")
    addWornSneaker(world, equipment, -1.0f);
  else if (name == "giayrigh" || name == "santagiayrigh")
    addWornSneaker(world, equipment, 1.0f);
  else if (name == "magnet" || name == "magnet1" || name == "magnet2" || name == "magnet3")
    addHeldMagnet(world, equipment);
  else if (name == "baycao")
    addJetpack(world, addJoint(world, onTheBack(world, equipment), "pack", {0.0f, 0.0f, -0.1f}), true);
  else if (name == "baycaodai")
    addRocketPack(world, onTheBack(world, equipment));
  else if (name == "baycaodai1" || name == "baycaodai2")
    addTrail(world, equipment);
  else if (name == "vanchinh" || name == "vantron" || name == "vancamap")
    addBoard(world, equipment, name);
  else if (name == "itemeffct")
    addFlash(world, equipment, kSpark, 0.75f, 10);
  else if (name == "destroicoin")
    // Lighter: one is made for every coin taken.
    addFlash(world, equipment, kGold, 0.35f, 6);
}

void addEquipmentLooks(vq::SceneObject& root) {
  // The looks add children: take the tree as it was first.
  std::vector<vq::SceneObject*> objects{&root};
  for (size_t i = 0; i < objects.size(); ++i)
    for (vq::SceneObject* child : objects[i]->children()) objects.push_back(child);
  for (vq::SceneObject* object : objects) addEquipmentLook(*object);
}
