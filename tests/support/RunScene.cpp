#include "support/RunScene.h"

#include "core/Animator.h"
#include "core/Audio.h"
#include "progress/managerdata.h"
#include "run/Manageritem.h"
#include "run/Skipmenu.h"
#include "scene/character.h"
#include "ui/Soundmanager.h"
#include "ui/UImanager.h"

namespace testsupport {

RunScene::RunScene(bool running) {
  // Statics live as long as the program: each scene starts from the game's start values.
  Playermuving::speedmuving = 15;
  Playermuving::isplay = false;
  UImanager::coin = UImanager::coinmuving = 0;
  UImanager::getvan = false;
  Manageritem::box = false;
  world.services().prefs = &store;
  world.addScene("run", [](vq::World& w) {
    w.create("managerdata").add<managerdata>();
    buildCharacter(w);
  });
  world.loadSceneNow("run");
  if (running) startRunWithoutMenu(world);
  frames(1);
}

RunScene::~RunScene() {
  Playermuving::isplay = false;
}

void RunScene::untilPhysicsStep() {
  const int64_t steps = world.time().physicsStepCount();
  while (world.time().physicsStepCount() == steps) frames(1);
}

void RunScene::swipe(vq::Vec2 move, vq::Vec2 from) {
  vq::Pointer& pointer = world.input().pointer;
  pointer.press(from);
  frames(1);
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
  return Soundmanager::soundmanager->slide->plays();
}

}  // namespace testsupport
