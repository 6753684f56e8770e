#include "run/Skipmenu.h"

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/Log.h"
#include "core/World.h"
#include "ui/ui.h"

void startRunWithoutMenu(vq::World& world) {
  world.create("skipmenu").add<Skipmenu>();
}

void Skipmenu::onStart() {
  vq::World& w = world();
  w.time().setTimeScale(1);
  UImanager* menus = w.instance<UImanager>();
  if (!menus) {
    vq::log("Skipmenu: the scene has no menus to start a run from");
  } else {
    menus->skipLoading();
    // The camera is at the menu view at once, as the fly-in would leave it.
    Perencamera* rig = w.instance<Perencamera>();
    if (vq::Animator* machine = rig ? rig->amin.get() : nullptr) {
      machine->setEnabled(true);
      machine->play("menu");
    }
    menus->play();
  }
  w.destroy(object());
}
