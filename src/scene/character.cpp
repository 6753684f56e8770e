#include "scene/character.h"

#include <string_view>
#include <vector>

#include "core/Animator.h"
#include "core/Physics.h"
#include "core/World.h"
#include "run/Coineffect.h"
#include "run/IKanimation.h"
#include "run/Manageritem.h"
#include "run/Playermuving.h"
#include "run/SwipeControls.h"
#include "run/input.h"
#include "scene/looks/Looks.h"
#include "scene/looks/MeshKit.h"

void buildCharacter(vq::World& world) {
  buildSoundmanager(world);
  world.create("Manageritem").add<Manageritem>();
  buildPlayer(world);
  buildPlayfield(world);
  Playermuving& muving = *world.instance<Playermuving>();
  muving.Rightcheck = world.find("Rightcheck");
  muving.LeftCheck = world.find("LeftCheck");
  vq::SceneObject& controls = world.create("SwipeControls");
  controls.add<SwipeControls>();
  controls.add<input>();
}

namespace {
// A spray can standing on the ground at `at`, turned by `degrees`.
vq::SceneObject& addSprayCan(vq::World& world, const char* name, vq::Vec3 at, vq::Vec3 degrees, vq::Vec3 colour) {
  vq::SceneObject& can = world.create(name);
  can.setPosition(at);
  can.setEulerAngles(degrees);
  addShape(can, vq::Shape::Cylinder, {0.14f, 0.3f, 0.14f}, {0, 0.15f, 0}, colour);
  addShape(can, vq::Shape::Cylinder, {0.1f, 0.06f, 0.1f}, {0, 0.33f, 0}, {0.9f, 0.9f, 0.9f});
  return can;
}
}  // namespace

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

  auto& muving = player.add<Playermuving>();
  for (const char* look : {"nvchinh", "nvgirl", "nvgau", "santa"}) {
    vq::SceneObject& model = world.create(look, &player);
    model.setLocalPosition({0, -1, 0});
    addCharacterStates(model.add<vq::Animator>());
    addCharacterLook(model, look);
    addHands(model);
    muving.Allplayer.emplace_back(&model);
  }

  vq::SceneObject& downvan = world.create("downvan", &player);
  downvan.setLocalPosition({0, -0.9f, 0});
  downvan.setActive(false);

  vq::SceneObject& checkdie = world.create("checkdie");
  checkdie.setPosition(player.position());

  // On the ground around the character's place in the menu.
  muving.biinhxit = &addSprayCan(world, "biinhxit", {-2.05f, 0, -6.6f}, {0, 0, 0}, {0.9f, 0.2f, 0.25f});
  muving.biinhxit1 = &addSprayCan(world, "biinhxit1", {-2.3f, 0, -7.15f}, {0, 30, 0}, {0.2f, 0.55f, 0.95f});
  muving.biinhxit2 = &addSprayCan(world, "biinhxit2", {-0.45f, 0.07f, -7.5f}, {0, 60, 90}, {0.95f, 0.8f, 0.15f});

  muving.checkdie = &checkdie;
  muving.downvan = &downvan;
  muving.capsule = &capsule;
  muving.general = &general;
  addEquipment(world, muving);
}

namespace {
// Hidden until a power shows it.
vq::SceneObject& addHidden(vq::World& world, const char* name, vq::SceneObject& parent, vq::Vec3 at) {
  vq::SceneObject& o = world.create(name, &parent);
  o.setLocalPosition(at);
  o.setActive(false);
  return o;
}

// A joint of a model's figure, or the model itself when the figure has no such joint.
vq::SceneObject& joint(vq::SceneObject& model, const char* path) {
  vq::SceneObject* found = model.findChild(path);
  return found ? *found : model;
}

// The point on a model's foot that the sneaker of that foot hangs from: `offset` short of
// the shoe's middle, since the sneaker is put there plus that offset.
vq::SceneObject& addFootPoint(vq::World& world, vq::SceneObject& model, const char* foot, vq::Vec3 offset) {
  vq::SceneObject& point = world.create("footpoint", &joint(model, foot));
  point.setLocalPosition(-offset);
  return point;
}

// A board holder under a model's feet, and inside it one board per board name.
vq::SceneObject& addBoardHolder(vq::World& world, const char* name, vq::SceneObject& parent, vq::Vec3 at,
                                vq::ObjectRef& boards) {
  vq::SceneObject& holder = addHidden(world, name, parent, at);
  vq::SceneObject& inside = world.create("vantranform", &holder);
  for (const char* board : {"vanchinh", "vantron", "vancamap"}) addHidden(world, board, inside, {0, 0, 0});
  boards = &inside;
  return holder;
}
}  // namespace

void addHands(vq::SceneObject& model) {
  vq::World& world = model.world();
  auto& hands = model.add<IKanimation>();
  hands.animationPlayer = model.get<vq::Animator>();
  // In front of the body: the magnet held out to the right, the jetpack's straps.
  hands.positionmangnetl = &world.create("positionmangnetl", &model);
  hands.positionmangnetl->setLocalPosition({0.35f, 1.05f, 0.35f});
  hands.positionRighHand = &world.create("positionRighHand", &model);
  hands.positionRighHand->setLocalPosition({0.2f, 1.15f, 0.15f});
  hands.positionLeftHand = &world.create("positionLeftHand", &model);
  hands.positionLeftHand->setLocalPosition({-0.2f, 1.15f, 0.15f});
}

void addEquipment(vq::World& world, Playermuving& muving) {
  vq::SceneObject& player = muving.object();
  const auto model = [&](const char* name) -> vq::SceneObject& { return *player.findChild(name); };
  vq::SceneObject &nvchinh = model("nvchinh"), &nvgirl = model("nvgirl"), &nvgau = model("nvgau"),
                  &santa = model("santa");

  // The sneakers start on the player; setTranformitem puts them on the selected model's feet.
  muving.giayleft = &addHidden(world, "giayleft", player, {0, -0.9f, 0});
  muving.giayrigh = &addHidden(world, "giayrigh", player, {0, -0.9f, 0});
  muving.santagiayleft = &addHidden(world, "santagiayleft", player, {0, -0.9f, 0});
  muving.santagiayrigh = &addHidden(world, "santagiayrigh", player, {0, -0.9f, 0});
  constexpr const char* kLeftFoot = "figure/hips/legL/shin/foot";
  constexpr const char* kRightFoot = "figure/hips/legR/shin/foot";
  muving.tagettranformgiayleft = &addFootPoint(world, nvchinh, kLeftFoot, {0.2f, 0, 0});
  muving.tagettranformgiayright = &addFootPoint(world, nvchinh, kRightFoot, {0.2f, 0, 0});
  muving.tagettranformgiayleftgirl = &addFootPoint(world, nvgirl, kLeftFoot, {0.1f, 0, 0});
  muving.tagettranformgiayrightgirl = &addFootPoint(world, nvgirl, kRightFoot, {0.1f, -0.03f, 0});
  muving.tagettranformgiayleftgau = &addFootPoint(world, nvgau, kLeftFoot, {0.1f, 0, 0});
  muving.tagettranformgiayrightgau = &addFootPoint(world, nvgau, kRightFoot, {0.1f, -0.03f, 0});
  muving.tagettranformgiayleftsanta = &addFootPoint(world, santa, kLeftFoot, {0.1f, 0, 0});
  muving.tagettranformgiayrightsanta = &addFootPoint(world, santa, kRightFoot, {0.1f, -0.03f, 0});

  // The magnet in the right hand of each model that has one.
  constexpr const char* kRightHand = "figure/hips/torso/armR/forearm/hand";
  constexpr vq::Vec3 kInHand{0, 0, 0};
  muving.magnet = &addHidden(world, "magnet", joint(nvchinh, kRightHand), kInHand);
  muving.magnet1 = &addHidden(world, "magnet1", joint(nvgirl, kRightHand), kInHand);
  muving.magnet2 = &addHidden(world, "magnet2", joint(nvgau, kRightHand), kInHand);
  muving.magnet3 = &addHidden(world, "magnet3", joint(santa, kRightHand), kInHand);

  // On the back: the jetpack, and the long flight's rig in three parts.
  muving.baycao = &addHidden(world, "baycao", player, {0, 0.15f, -0.3f});
  muving.baycaodai = &addHidden(world, "baycaodai", player, {0, 0.15f, -0.3f});
  muving.baycaodai1 = &addHidden(world, "baycaodai1", player, {-0.45f, 0.2f, -0.25f});
  muving.baycaodai2 = &addHidden(world, "baycaodai2", player, {0.45f, 0.2f, -0.25f});

  // The boards under the feet of each model, and the one shown while rolling on a board.
  constexpr vq::Vec3 kUnderFeet{0, 0.07f, 0};
  muving.van = &addBoardHolder(world, "van", nvchinh, kUnderFeet, muving.vantranform);
  muving.vangirl = &addBoardHolder(world, "vangirl", nvgirl, kUnderFeet, muving.vantranformgirl);
  muving.vangau = &addBoardHolder(world, "vangau", nvgau, kUnderFeet, muving.vantranformgau);
  muving.vansanta = &addBoardHolder(world, "vansanta", santa, kUnderFeet, muving.vantranformsanta);
  vq::SceneObject& rolling = world.create("vantranformdown", muving.downvan.get());
  for (const char* board : {"vanchinh", "vantron", "vancamap"}) addHidden(world, board, rolling, {0, 0, 0});
  muving.vantranformdown = &rolling;

  muving.itemeffct = &addHidden(world, "itemeffct", player, {0, 0, 0});
  vq::SceneObject& sparkle = world.createTemplate("destroicoin");
  sparkle.add<Coineffect>();
  muving.destroicoin = &sparkle;
  addEquipmentLooks(player);
  addEquipmentLook(sparkle);
  // As many sparkles as a flight's trail or the magnet shows at once, made and parked now:
  // a run takes them from the pool and makes none.
  constexpr int kSparkles = 16;
  for (int i = 0; i < kSparkles; ++i) {
    vq::SceneObject& parked = world.instantiate(sparkle, {0, 0, 0}, vq::Quat(1, 0, 0, 0));
    parked.setActive(false);
    world.destroy(parked);
  }
}

void addCharacterStates(vq::Animator& animator) {
  for (const char* p : {"play", "again", "jump", "down", "die", "cut", "cash", "nam", "downhavevan", "touchship",
                        "muvinftoright", "muvingtolef", "phaitruot", "traitruot", "van", "bay", "flylong", "rungiay",
                        // written false when their powers end
                        "giay", "x2coin", "hutcoin"})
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
