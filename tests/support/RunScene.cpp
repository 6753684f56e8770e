/*
 * Builds the character's scene, starts a run in it if asked, and drives it frame by frame.
 * Gestures are pointer changes with a frame after each, so that the scene's components see every
 * stage.
 */
#include "support/RunScene.h"

#include "core/Animator.h"
#include "core/Audio.h"
#include "progress/managerdata.h"
#include "scene/camerarig.h"
#include "scene/character.h"
#include "support/RunStart.h"
#include "ui/Soundmanager.h"

namespace testsupport {

RunScene::RunScene(bool running) {
  world.services().prefs = &store;
  world.addScene("run", [](vq::World& scene) {
    scene.create("managerdata").add<managerdata>();
    buildCharacter(scene);
    buildCameraRig(scene);
  });
  world.loadSceneNow("run");
  // This only adds an object whose onStart sets up the run; the frame below lets it happen.
  if (running) startRunNow(world);
  frames(1);
}

void RunScene::untilPhysicsStep() {
  // A frame need not contain a physics step, so the step count decides when to stop.
  const int64_t steps = world.time().physicsStepCount();
  while (world.time().physicsStepCount() == steps) frames(1);
}

void RunScene::swipe(vq::Vec2 move, vq::Vec2 from) {
  vq::Pointer& pointer = world.input().pointer;
  pointer.press(from);
  frames(1);
  // The pointer takes absolute positions: a move of (200, 0) from (540, 960) goes to (740, 960).
  pointer.move(from + move);
  frames(1);
  pointer.lift(from + move);
  frames(1);
}

void RunScene::tap(vq::Vec2 at) {
  vq::Pointer& pointer = world.input().pointer;
  pointer.press(at);
  frames(1);
  pointer.lift(at);
  frames(1);
}

bool RunScene::anim(const char* parameter) {
  return player().animationPlayer->getBool(parameter);
}

int RunScene::swipeSounds() {
  return world.instance<Soundmanager>()->slide->plays();
}

}  // namespace testsupport
