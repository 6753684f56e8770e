#include "support/RunStart.h"

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/World.h"
#include "run/run.h"
#include "ui/ui.h"

namespace testsupport {

namespace {
// Before its first frame, once the character has set itself up, as the menus would start
// the run; then it goes.
struct StartNow : vq::ComponentOf<StartNow> {
  void onStart() override;
};

void StartNow::onStart() {
  vq::World& world = this->world();
  world.time().setTimeScale(1);
  RunState& run = world.context<RunState>();
  run.speedmuving = 16;
  run.isplay = true;
  run.getvan = true;
  run.coin = 0;
  run.coincredited = 0;
  run.coinmuving = 0;
  run.coinforuplv = 1000;
  if (Playermuving* player = world.instance<Playermuving>()) {
    player->savethetranformcheckformuvingvoin = player->object().position().z;
    if (vq::Animator* animator = player->animationPlayer.get()) {
      animator->setBool("play", true);
      animator->setBool("again", false);
    }
  }
  // As from the menu: the loading screen is over, the in-run panel shows and a stored
  // headstart is offered in the first seconds.
  if (UImanager* menus = world.instance<UImanager>()) {
    menus->skipLoading();
    if (vq::SceneObject* panel = menus->panelcoin.get()) panel->setActive(true);
    menus->startRoutine(menus->offerheadstart());
  }
  world.destroy(object());
}
}  // namespace

void startRunNow(vq::World& world) {
  world.create("startnow").add<StartNow>();
}

bool untilStarted(vq::World& world) {
  constexpr int kAtMost = 600;
  const RunState& run = world.context<RunState>();
  const ChaseState& chase = world.context<ChaseState>();
  for (int i = 0; i < kAtMost; ++i) {
    if (run.isplay && run.speedmuving >= 16 && chase.perencamera.isfolowwenstartnew) return true;
    world.frame(1 / 60.0f);
  }
  return false;
}

}  // namespace testsupport
