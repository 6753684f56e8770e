/*
 * Builds the shared power models out of boxes, spheres and other plain shapes. Parts that keep the
 * model's own axes go straight on the given object; parts that are turned or flicker get a child
 * joint. addJetpack and addRocket hand a joint to addFlame, which puts the Flicker on a child of
 * it, so that the flame wavers and the rest keeps its size. shining and glowAll derive light from
 * a mesh's colour, so the colour must be set before they run.
 */
#include "scene/looks/PowerModels.h"

#include <cmath>

#include "core/MeshRenderer.h"
#include "core/World.h"
#include "scene/looks/Flicker.h"
#include "scene/looks/MeshKit.h"

namespace powerlook {

using vq::Shape;
using vq::Vec3;

vq::SceneObject& turnedJoint(vq::World& world, vq::SceneObject& parent, std::string_view name, Vec3 at, Vec3 degrees) {
  vq::SceneObject& joint = addJoint(world, parent, name, at);
  joint.setLocalEulerAngles(degrees);
  return joint;
}

// Works down the tree by recursion. A mesh that already gives off light is skipped, so flames and
// brighter parts keep their own; shapes added after the call are not reached.
void glowAll(vq::SceneObject& object, float amount) {
  for (const auto& component : object.components())
    if (auto* mesh = dynamic_cast<vq::MeshRenderer*>(component.get()); mesh && mesh->material.emissive == Vec3(0.0f))
      mesh->material.emissive = mesh->material.colour * amount;
  for (vq::SceneObject* child : object.children()) glowAll(*child, amount);
}

vq::MeshRenderer& shining(vq::MeshRenderer& mesh) {
  // Most of it given off, a little lit, so that it stays its colour instead of burning
  // to white where the sun falls on it.
  const Vec3 colour = mesh.material.colour;
  // The two shares add up to the full colour. Calling this twice on a mesh dims it, to 0.04 and
  // 0.16 of the first colour.
  mesh.material.colour = colour * 0.2f;
  mesh.material.emissive = colour * 0.8f;
  mesh.castsShadow = false;
  return mesh;
}

// Both feet get the same shoe; `side` only places the wing. At x = 0.11 its blades, 0.02 thick,
// span 0.10 to 0.12 and so start at the sole's edge.
void addSneaker(vq::World& world, vq::SceneObject& object, float side) {
  addShape(object, Shape::Box, {0.2f, 0.05f, 0.34f}, {0.0f, -0.065f, 0.01f}, kWhite);  // the sole
  // A high collar round the ankle, a lower toe box, a round white toe.
  addShape(object, Shape::Box, {0.19f, 0.16f, 0.17f}, {0.0f, 0.03f, -0.075f}, kLime);
  addShape(object, Shape::Box, {0.19f, 0.09f, 0.17f}, {0.0f, -0.005f, 0.075f}, kLime);
  addShape(object, Shape::Sphere, {0.19f, 0.1f, 0.12f}, {0.0f, -0.02f, 0.15f}, kWhite);
  addShape(object, Shape::Box, {0.1f, 0.02f, 0.12f}, {0.0f, 0.045f, 0.06f}, kWhite);     // the laces
  addShape(object, Shape::Box, {0.2f, 0.05f, 0.06f}, {0.0f, 0.1f, -0.13f}, kMagnetRed);  // the heel tab
  // A small wing on the outside, swept back and up.
  vq::SceneObject& wing = turnedJoint(world, object, "wing", {side * 0.11f, 0.06f, -0.08f}, {-30.0f, 0.0f, 0.0f});
  addShape(wing, Shape::Box, {0.02f, 0.08f, 0.16f}, {0.0f, 0.0f, -0.02f}, kGold);
  addShape(wing, Shape::Box, {0.02f, 0.05f, 0.12f}, {0.0f, 0.06f, -0.06f}, kGold);
}

void addHorseshoe(vq::World& world, vq::SceneObject& object) {
  constexpr float kPoleX = 0.22f;
  constexpr float kThick = 0.2f;
  constexpr float kBendY = -0.12f;
  for (float side : {-1.0f, 1.0f}) {
    // Each arm rises from the bend's centre height, -0.12, to 0.30. The steel tip starts 0.005
    // lower and is 0.01 thicker, so it wraps the arm's end without faces that coincide.
    addShape(object, Shape::Box, {kThick, 0.42f, kThick}, {side * kPoleX, kBendY + 0.21f, 0.0f}, kMagnetRed);
    addShape(object, Shape::Box, {kThick + 0.01f, 0.13f, kThick + 0.01f}, {side * kPoleX, kBendY + 0.48f, 0.0f},
             kSteel);
  }
  // The bend: four straight pieces round the lower half of a circle.
  for (int i = 0; i < 4; ++i) {
    // The middle of each 45 degree step: 202.5, 247.5, 292.5 and 337.5. The first piece lands at
    // about (-0.203, -0.204), and the extra 90 degrees lay its length along the circle. Pieces 0.2
    // long overlap a little at the joins, since 0.182 would just meet on the centre line.
    const float degrees = 180.0f + 22.5f + 45.0f * static_cast<float>(i);
    const float radians = glm::radians(degrees);
    vq::SceneObject& piece =
        turnedJoint(world, object, "bend", {kPoleX * std::cos(radians), kBendY + kPoleX * std::sin(radians), 0.0f},
                    {0.0f, 0.0f, degrees + 90.0f});
    addShape(piece, Shape::Box, {0.2f, kThick, kThick}, Vec3(0.0f), kMagnetRed);
  }
}

void addFlame(vq::World& world, vq::SceneObject& object, float length) {
  // Flicker overwrites the scale of its object every frame, so the flame has a joint to itself.
  // The tongue's top is at the joint's origin, so it stretches downward and stays at the nozzle.
  vq::SceneObject& flame = addJoint(world, object, "tongue", Vec3(0.0f));
  const float width = 0.3f * length;
  shining(addShape(flame, Shape::Capsule, {width, length, width}, {0.0f, -0.5f * length, 0.0f}, kFlame));
  // A hot white-yellow root at the nozzle.
  shining(addShape(flame, Shape::Sphere, Vec3(width * 1.15f), {0.0f, -0.12f * length, 0.0f}, kFlameCore));
  flame.add<Flicker>();
}

void addJetpack(vq::World& world, vq::SceneObject& object, bool flame) {
  addShape(object, Shape::Box, {0.3f, 0.34f, 0.05f}, {0.0f, 0.0f, 0.07f}, kDarkSteel);  // the back plate
  // Both flames share this parent, so they can be shown or hidden as one. It sits just below the
  // nozzles, which end at y = -0.245.
  vq::SceneObject* flames = flame ? &addJoint(world, object, "flame", {0.0f, -0.26f, 0.0f}) : nullptr;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.085f;
    addShape(object, Shape::Cylinder, {0.15f, 0.36f, 0.15f}, {x, 0.0f, 0.0f}, kSteel);
    addShape(object, Shape::Sphere, {0.15f, 0.12f, 0.15f}, {x, 0.18f, 0.0f}, kMagnetRed);
    addShape(object, Shape::Cylinder, {0.09f, 0.07f, 0.09f}, {x, -0.21f, 0.0f}, kDarkSteel);
    if (flames) addFlame(world, addJoint(world, *flames, "nozzle", {x, 0.0f, 0.0f}), 0.32f);
  }
}

void addRocket(vq::World& world, vq::SceneObject& object, bool flame) {
  addShape(object, Shape::Cylinder, {0.3f, 0.56f, 0.3f}, {0.0f, -0.04f, 0.0f}, kWhite);
  addShape(object, Shape::Capsule, {0.3f, 0.5f, 0.3f}, {0.0f, 0.2f, 0.0f}, kWhite);
  addShape(object, Shape::Sphere, {0.2f, 0.24f, 0.2f}, {0.0f, 0.44f, 0.0f}, kRocketOrange);  // the nose
  addShape(object, Shape::Cylinder, {0.31f, 0.06f, 0.31f}, {0.0f, 0.14f, 0.0f}, kRocketOrange);
  addShape(object, Shape::CoinDisc, {0.13f, 0.13f, 0.04f}, {0.0f, 0.06f, -0.15f}, kKeyBlue);  // the window
  // Four fins round the tail, and its nozzle.
  for (int i = 0; i < 4; ++i) {
    // All four joints stand on the axis, turned 45, 135, 225 and 315 degrees; the box's z offset
    // carries the fin outward. It spans 0.12 to 0.28 from the axis, so its inner edge is sunk in
    // the body, whose radius is 0.15.
    vq::SceneObject& fin = turnedJoint(world, object, "fin", {0.0f, -0.25f, 0.0f}, {0.0f, 45.0f + 90.0f * i, 0.0f});
    addShape(fin, Shape::Box, {0.03f, 0.22f, 0.16f}, {0.0f, 0.0f, 0.2f}, kRocketOrange);
  }
  addShape(object, Shape::Cylinder, {0.18f, 0.08f, 0.18f}, {0.0f, -0.35f, 0.0f}, kDarkSteel);
  // The nozzle ends at y = -0.39, so the flame starts 0.01 inside it and shows no gap.
  if (flame) addFlame(world, addJoint(world, object, "flame", {0.0f, -0.38f, 0.0f}), 0.5f);
}

}  // namespace powerlook
