/*
 * Builds a one-scene world over the test's own store and loads it at once, then advances it frame
 * by frame, closing a trace frame after each step if traced.
 */
#include "support/GameOverScene.h"

#include "scene/box.h"
#include "scene/camerarig.h"
#include "scene/character.h"
#include "scene/gameover.h"
#include "scene/hud.h"

namespace testsupport {

GameOverScene::GameOverScene(const Options& options) : w(options.seed), traced_(options.traced) {
  world().services().prefs = &store;
  if (traced_) world().services().trace = &trace;
  store.setInt("hd", 1);
  // Captures the flag by value, since `options` may be gone if the scene is loaded again after the
  // constructor returns.
  world().addScene("gameover", [box = options.box](vq::World& scene) {
    scene.create("managerdata").add<managerdata>();
    UImanager& menus = scene.create("UImanager").add<UImanager>();
    buildHud(scene, menus);
    buildCharacter(scene);
    buildCameraRig(scene);
    buildGameOver(scene, menus);
    if (box) buildBox(scene, menus);
  });
  world().loadSceneNow("gameover");
}

void GameOverScene::frames(int count) {
  for (int i = 0; i < count; ++i) {
    w.frames(1);
    if (traced_) trace.endFrame(world());
  }
}

}  // namespace testsupport
