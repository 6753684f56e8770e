#include "scene/chaser.h"

#include "chase/IkEmty.h"
#include "chase/emty.h"
#include "chase/folow.h"
#include "core/Animator.h"
#include "core/World.h"
#include "scene/looks/Looks.h"

namespace {
// Behind the character while no run has called it.
constexpr float kStartBehind = 20;
// The policeman is a head taller than the characters.
constexpr float kPoliceScale = 1.1f;

// Where the chaser's hand takes hold of a character: the front of its collar, on its
// torso so that it moves with the figure.
vq::ObjectRef addGrabPoint(vq::World& world, vq::SceneObject* player, const char* model) {
  vq::SceneObject* torso = player ? player->findChild(model) : nullptr;
  if (torso) torso = torso->findChild("figure/hips/torso");
  if (!torso) return {};
  vq::SceneObject& point = world.create("chasergrab", torso);
  point.setLocalPosition({0, 0.38f, 0.14f});
  return &point;
}
}  // namespace

void addChaserStates(vq::Animator& animator) {
  for (const char* p : {"play", "cut", "jump"}) animator.addBool(p);
  for (const char* s : {"idle", "run", "jump", "cut"}) animator.addState(s);
  // The catch over everything, then the jump, then the run.
  animator.addTransition("", "cut", "cut", true);
  animator.addTransition("", "jump", {{"cut", false}, {"jump", true}});
  animator.addTransition("", "run", {{"cut", false}, {"jump", false}, {"play", true}});
  animator.addTransition("", "idle", {{"cut", false}, {"jump", false}, {"play", false}});
}

void buildChaser(vq::World& world) {
  vq::SceneObject* player = world.find("player");
  vq::SceneObject& chaser = world.create("emty");
  if (player) chaser.setPosition(player->position() - vq::Vec3(0, 0, kStartBehind));
  // The follower first: the chaser's watch reads where the follower put it in the frame.
  auto& follower = chaser.add<folow>();
  follower.target = player;
  auto& behaviour = chaser.add<emty>();
  behaviour.playertaget = player;

  // Feet on the ground, as the characters' models stand under the player.
  vq::SceneObject& police = world.create("police", &chaser);
  police.setLocalPosition({0, -1, 0});
  police.setLocalScale(vq::Vec3(kPoliceScale));
  auto& animator = police.add<vq::Animator>();
  addChaserStates(animator);
  behaviour.conhat = &addChaserLook(police);
  auto& hands = police.add<IkEmty>();
  hands.animationPlayer = &animator;
  hands.positionmangnetl = addGrabPoint(world, player, "nvchinh");
  hands.positionmangnetlgirl = addGrabPoint(world, player, "nvgirl");
  hands.positionmangnetlgau = addGrabPoint(world, player, "nvgau");
  hands.maintaget = hands.positionmangnetl;
  police.setActive(false);
}
