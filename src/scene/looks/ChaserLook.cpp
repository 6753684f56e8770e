// The chaser: a policeman in a dark blue uniform with a bright band round the chest, a
// peaked cap with a blinking beacon on top, on the characters' figure. He runs with one
// arm out ahead at the character, jumps when it jumps, and at the catch braces himself,
// reaches for the character and grabs it.
#include <cmath>

#include "core/Animator.h"
#include "core/MeshRenderer.h"
#include "core/World.h"
#include "scene/looks/CharacterFigure.h"
#include "scene/looks/ChaserReach.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"
#include "scene/looks/PowerModels.h"
#include "scene/looks/SirenBlink.h"

namespace {
using Figure = CharacterFigure;
using vq::Vec3;

constexpr Vec3 kSirenRed{1.0f, 0.12f, 0.1f};
constexpr Vec3 kSirenBlue{0.15f, 0.35f, 1.0f};
// Into the catch, the reach gives way to the grab: the hand closes and pulls.
constexpr float kGrabAfter = 0.35f;

Figure::Pose catchPose(const vq::Animator& a) {
  Figure::Pose p;
  Vec3* j = p.angles;
  const bool grabbing = a.stateTime() >= kGrabAfter;
  const bool leftHand = a.handTarget(vq::Animator::Hand::Left).positionWeight > 0.0f;
  const Figure::Joint arm = leftHand ? Figure::kArmL : Figure::kArmR;
  const Figure::Joint forearm = leftHand ? Figure::kForearmL : Figure::kForearmR;
  const Figure::Joint freeArm = leftHand ? Figure::kArmR : Figure::kArmL;
  const Figure::Joint freeForearm = leftHand ? Figure::kForearmR : Figure::kForearmL;
  const float side = leftHand ? -1.0f : 1.0f;

  // Braced on bent legs, leaning in; pulling back once he holds on.
  p.hips -= 0.06f;
  j[Figure::kTorso] = {grabbing ? 6.0f : 20.0f, 0.0f, 0.0f};
  j[Figure::kHead] = {grabbing ? 8.0f : -6.0f, 0.0f, 0.0f};
  j[Figure::kLegL] = {-28.0f, 0.0f, -6.0f};
  j[Figure::kLegR] = {18.0f, 0.0f, 6.0f};
  j[Figure::kShinL] = {35.0f, 0.0f, 0.0f};
  j[Figure::kShinR] = {15.0f, 0.0f, 0.0f};
  // The reaching arm straight out (the reach turns it toward the character), its elbow
  // bending as the hand grabs; the other hand ready at the belt.
  j[arm] = {-80.0f, 0.0f, 8.0f * side};
  j[forearm] = {grabbing ? -40.0f : -5.0f, 0.0f, 0.0f};
  j[freeArm] = {-30.0f, 0.0f, -12.0f * side};
  j[freeForearm] = {-70.0f, 0.0f, 0.0f};
  return p;
}

// The characters' poses for running, jumping and standing; his own for the catch ("cut").
Figure::Pose chaserPose(const vq::Animator* a, float cycle, float seconds) {
  if (a && a->getBool("cut")) return catchPose(*a);
  Figure::Pose p = Figure::wanted(a, cycle, seconds);
  if (a && a->getBool("play") && !a->getBool("jump")) {
    // Stop! One arm held out ahead at the character, leaning into the chase.
    p.angles[Figure::kArmL] = {-100.0f + 8.0f * std::sin(cycle), 0.0f, -10.0f};
    p.angles[Figure::kForearmL] = {-15.0f, 0.0f, 0.0f};
    p.angles[Figure::kTorso].x += 6.0f;
  }
  return p;
}
}  // namespace

vq::SceneObject& addChaserLook(vq::SceneObject& model) {
  vq::World& world = model.world();
  addCharacterLook(model, "police");
  model.get<CharacterFigure>()->poseSource = &chaserPose;
  model.add<ChaserReach>().findJoints();

  vq::SceneObject& beacon = addJoint(world, *model.findChild("figure/hips/torso/head"), "conhat", {0, 0.5f, -0.02f});
  for (float side : {-1.0f, 1.0f})
    powerlook::shining(addShape(beacon, vq::Shape::Box, {0.09f, 0.07f, 0.09f}, {0.05f * side, 0.0f, 0.0f},
                                side < 0 ? kSirenRed : kSirenBlue));
  beacon.add<SirenBlink>();
  return beacon;
}
