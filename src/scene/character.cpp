#include "scene/character.h"

#include <string_view>
#include <vector>

#include "core/Animator.h"
#include "core/Physics.h"
#include "core/World.h"
#include "run/Manageritem.h"
#include "run/Playermuving.h"
#include "run/SwipeControls.h"
#include "run/input.h"
#include "scene/looks/Looks.h"

void buildCharacter(vq::World& world) {
  buildSoundmanager(world);
  world.create("Manageritem").add<Manageritem>();
  buildPlayer(world);
  buildPlayfield(world);
  vq::SceneObject& controls = world.create("SwipeControls");
  controls.add<SwipeControls>();
  controls.add<input>();
}

void buildPlayer(vq::World& world) {
  vq::SceneObject& player = world.create("player");
  player.setPosition({0, kCharacterStandingY, 0});
  player.add<vq::RigidBody>();
  // The capsule comes first: the body rests on it.
  auto& capsule = player.add<vq::CapsuleCollider>();
  capsule.setCenter(Playermuving::kStanding.centre);
  capsule.setShape(Playermuving::kStanding.radius, Playermuving::kStanding.height);
  // The general collider: the lower body, inside both shapes of the capsule. Its bottom
  // stays 0.1 above the capsule's: a box edge level with the rounded bottom digs into a
  // ramp as the character runs up it, pushes the body back and lets it sink, so that it
  // meets the front of the car behind the ramp.
  auto& general = player.add<vq::BoxCollider>();
  general.setCenter({0, -0.5f, 0});
  general.setSize({0.5f, 0.7f, 0.5f});

  vq::SceneObject& head = world.create("head", &player);
  head.setLocalPosition({0, 0.5f, 0});
  auto& headSphere = head.add<vq::SphereCollider>();
  headSphere.setRadius(0.3f);
  headSphere.setTrigger(true);

  // Picks up what lies on the character's lane, from the ground to above its head.
  vq::SceneObject& pickup = world.create("pickup", &player);
  auto& volume = pickup.add<vq::BoxCollider>();
  volume.setCenter({0, 0.05f, 0});
  volume.setSize({1.4f, 1.9f, 1.4f});
  volume.setTrigger(true);

  for (const char* look : {"nvchinh", "nvgirl", "nvgau", "santa"}) {
    vq::SceneObject& model = world.create(look, &player);
    model.setLocalPosition({0, -1, 0});
    addCharacterStates(model.add<vq::Animator>());
    addCharacterLook(model, look);
  }

  vq::SceneObject& downvan = world.create("downvan", &player);
  downvan.setLocalPosition({0, -0.9f, 0});
  downvan.setActive(false);

  vq::SceneObject& checkdie = world.create("checkdie");
  checkdie.setPosition(player.position());

  auto& muving = player.add<Playermuving>();
  muving.checkdie = &checkdie;
  muving.downvan = &downvan;
  muving.capsule = &capsule;
}

void addCharacterStates(vq::Animator& animator) {
  for (const char* p : {"play", "again", "jump", "down", "die", "cut", "cash", "nam", "downhavevan", "touchship",
                        "muvinftoright", "muvingtolef", "phaitruot", "traitruot", "van", "bay", "flylong", "rungiay"})
    animator.addBool(p);

  // Each pose is held while one of its parameters is true and no pose above it holds;
  // below the jump, the character must also have landed ("down").
  struct Pose {
    const char* state;
    std::vector<const char*> parameters;
  };
  const Pose poses[] = {{"die", {"die"}},
                        {"caught", {"cash"}},
                        {"flylong", {"flylong"}},
                        {"jetpack", {"bay"}},
                        {"roll", {"nam", "downhavevan"}},
                        {"jump", {"jump"}},
                        {"bump", {"touchship"}},
                        {"stepright", {"muvinftoright", "phaitruot"}},
                        {"stepleft", {"muvingtolef", "traitruot"}},
                        {"board", {"van"}},
                        {"run", {"play"}}};
  animator.addState("idle");
  for (const Pose& pose : poses) animator.addState(pose.state);

  std::vector<vq::Animator::Condition> above;
  const auto add = [&](const char* state, std::vector<vq::Animator::Condition> conditions) {
    conditions.insert(conditions.begin(), above.begin(), above.end());
    animator.addTransition("", state, conditions);
  };
  for (const Pose& pose : poses) {
    const bool isJump = std::string_view(pose.state) == "jump";
    for (const char* p : pose.parameters) add(pose.state, {{p, true}});
    // In the air after a jump, or after running off an edge.
    if (isJump) add("jump", {{"down", false}, {"play", true}});
    for (const char* p : pose.parameters) above.push_back({p, false});
    if (isJump) above.push_back({"down", true});
  }
  std::erase_if(above, [](const vq::Animator::Condition& c) { return c.parameter == "down" || c.parameter == "play"; });
  above.push_back({"play", false});
  animator.addTransition("", "idle", above);
}
