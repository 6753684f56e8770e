#include "run/Skipmenu.h"

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/World.h"
#include "run/Playermuving.h"
#include "track/track.h"
#include "ui/ui.h"

namespace {
vq::Animator* rigMachine(vq::World& world) {
  Perencamera* rig = world.instance<Perencamera>();
  return rig ? rig->amin.get() : nullptr;
}
}  // namespace

void startRunWithoutMenu(vq::World& world) {
  world.create("skipmenu").add<Skipmenu>();
}

void Skipmenu::onStart() {
  vq::World& w = world();
  w.time().setTimeScale(1);
  RunState& run = w.context<RunState>();
  run.getvan = true;
  run.coin = 0;
  run.coincredited = 0;
  run.coinmuving = 0;
  // The menus' loading screen would have flown the camera in to the menu view.
  if (vq::Animator* machine = rigMachine(w)) {
    machine->setEnabled(true);
    machine->play("menu");
  }
  startRoutine(Playdelay());
}

vq::Routine Skipmenu::Playdelay() {
  vq::World& w = world();
  if (mapitro* intro = w.instance<mapitro>()) intro->Muvingship();
  if (emty* chaser = w.instance<emty>()) chaser->startRoutine(chaser->intheplay());
  co_await vq::wait(kToFlyIn);
  if (vq::Animator* machine = rigMachine(w)) machine->setBool("play", true);
  ChaseState& chase = w.context<ChaseState>();
  chase.folow.distance = 10;
  co_await vq::wait(kToRun);

  RunState& run = w.context<RunState>();
  run.isplay = true;
  run.speedmuving = kStartSpeed;
  if (Playermuving* player = w.instance<Playermuving>()) {
    player->muvingtomodelonthestart();
    player->savethetranformcheckformuvingvoin = player->object().position().z;
  }
  if (vq::Animator* machine = rigMachine(w)) {
    machine->setBool("play", true);
    machine->setBool("again", false);
  }
  if (emty* chaser = w.instance<emty>()) {
    chaser->actac();
    chase.emty.die = 1;
  }
  // As from the menu, a stored headstart is offered in the first seconds.
  if (UImanager* menus = w.instance<UImanager>()) menus->startRoutine(menus->offerheadstart());
  w.destroy(object());
}
