#include "scene/camerarig.h"

#include <glm/gtc/quaternion.hpp>

#include "chase/Camerafolow.h"
#include "chase/Perencamera.h"
#include "chase/TagetLockAT.h"
#include "chase/checkposisonplayer.h"
#include "core/Animator.h"
#include "core/Camera.h"
#include "core/World.h"
#include "scene/character.h"
#include "scene/looks/Looks.h"

namespace {
using vq::Vec3;

// The rig's place behind the character on the start line: 3 above, 5 behind.
constexpr Vec3 kRunView{0, kCharacterStandingY + 3, -5};
constexpr Vec3 kLookAt{0, kCharacterStandingY + camerarig::kLookAbove, 0};
constexpr Vec3 kRunEye = kRunView + camerarig::kEyeOverRig;

// A key of the anchor at a world point, turned to look at another (at the character's
// start unless told otherwise).
vq::Animator::Keyframe key(float at, Vec3 world, Vec3 look = kLookAt) {
  const Vec3 direction = glm::normalize(look - world);
  return {at, world - kRunView, vq::eulerFromQuat(glm::quatLookAtLH(direction, vq::kUp))};
}

// The rig's states: "intro" (the loading view to the menu view, then the main menu may
// show), "menu", "play" (back and up while the character leaves its menu pose, round its
// right as it sets off, to the run view; then the run's start sequence) and "again" (the
// run view, for a restart in place).
void addRigStates(vq::Animator& amin, Perencamera& rig) {
  using camerarig::kMenuView;
  amin.addBool("play");
  amin.addBool("again");
  for (const char* state : {"intro", "menu", "play", "again"}) amin.addState(state);
  amin.addTransition("", "play", {{"play", true}, {"again", false}});
  amin.addTransition("", "again", "again", true);

  const float intro = camerarig::kIntroSeconds, play = camerarig::kPlaySeconds;
  amin.addPath("intro", "folowtofly",
               {key(0, camerarig::kLoadingView), key(intro * 0.6f, {4.5f, 4, 5}), key(intro, kMenuView)});
  amin.addEvent("intro", intro, rig, "OpenUIAnimation");
  amin.addPath("menu", "folowtofly", {key(0, kMenuView)});
  // The character runs from about 0.4 s into the fly-in.
  amin.addPath("play", "folowtofly",
               {key(0, kMenuView), key(play * 0.33f, {1.2f, 3.0f, 3.4f}),
                key(play * 0.66f, {3.8f, 3.6f, -0.6f}, {0, 1.6f, 1.5f}), key(play, kRunEye)});
  amin.addEvent("play", play, rig, "playallgame");
  amin.addPath("again", "folowtofly", {key(0, kRunEye)});
}
}  // namespace

void buildCameraRig(vq::World& world) {
  vq::SceneObject* player = world.find("player");

  vq::SceneObject& target = world.create("TagetLockAT");
  target.setPosition(kLookAt);
  TagetLockAT& look = target.add<TagetLockAT>();
  look.TAGETPLAYER = player;
  look.height = camerarig::kLookAbove;
  // Quick enough in height to keep up with a long flight's rise, whose view the camera
  // keeps from y 12 on.
  look.heightDamping = 6;

  vq::SceneObject& level = world.create("checkposisonplayer");
  level.add<checkposisonplayer>().taget = player;

  vq::SceneObject& rigObject = world.create("Perencamera");
  rigObject.setPosition(kRunView);
  vq::SceneObject& anchor = world.create("folowtofly", &rigObject);
  vq::Animator& amin = rigObject.add<vq::Animator>();
  Perencamera& rig = rigObject.add<Perencamera>();
  rig.target = player;
  rig.amin = &amin;
  addRigStates(amin, rig);
  // The loading screen's end starts the fly-in.
  amin.setEnabled(false);
  const vq::Animator::Keyframe loading = key(0, camerarig::kLoadingView);
  anchor.setLocalPosition(loading.position);
  anchor.setLocalEulerAngles(loading.eulerAngles);

  vq::SceneObject& eye = world.create("MainCamera", &anchor);
  eye.setTag("MainCamera");
  eye.add<vq::Camera>().farClip = 200.0f;
  Camerafolow& camera = eye.add<Camerafolow>();
  camera.folowtofly = &anchor;
  camera.tagetlockat = &target;

  vq::SceneObject& flight = world.create("EffctsFly", &eye);
  flight.setLocalPosition({0, 0, 2});
  flight.setActive(false);
  rig.EffctsFly = &flight;

  vq::SceneObject& burst = world.createTemplate("Effects");
  vq::SceneObject& flash = world.create("itemeffct", &burst);
  addEquipmentLook(flash);
  camera.Effects = &burst;
  // Made and parked now, on the camera, so that a crash or a revive takes it from the pool
  // and the camera has room for it among its children.
  vq::SceneObject& parked = world.instantiate(burst, {0, 0, 0}, vq::Quat(1, 0, 0, 0), &eye);
  parked.setActive(false);
  world.destroy(parked);
}
