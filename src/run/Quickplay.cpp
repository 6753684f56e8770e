/*
 * Builds the hint object, then starts one run from its frame callback: the first frame sets off
 * the camera, and later ones poll the track until its start is laid. Two flags make each step
 * happen once, and since the object survives scene loads, a reload does not start another run.
 */
#include "run/Quickplay.h"

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/Canvas.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "run/Skipmenu.h"
#include "track/track.h"

void startQuickplay(vq::World& world) {
  vq::SceneObject& root = world.create("quickplay");
  root.keepAcrossLoads();
  root.add<vq::Canvas>().sortOrder = 100;
  vq::SceneObject& line = world.create("hint", &root);
  line.add<vq::UiRect>().anchorAt({0.5f, 0.03f}, {1000.0f, 70.0f});
  vq::Label& label = line.add<vq::Label>();
  label.text = Quickplay::kSteerHint;
  label.fontSize = 44.0f;
  label.outline = true;
  label.wrap = false;
  root.add<Quickplay>().hint = &label;
}

void Quickplay::onFrame() {
  // The first run starts here; after a death the game over's panels lead on.
  if (started_) return;
  if (!flownIn_) flyIn();
  const Makesupway* track = world().instance<Makesupway>();
  if (!track || !track->startLaid()) return;
  started_ = true;
  startRunWithoutMenu(world());
}

void Quickplay::flyIn() {
  // Set before the rig is looked up, so a missing rig is not tried again.
  flownIn_ = true;
  Perencamera* rig = world().instance<Perencamera>();
  if (vq::Animator* machine = rig ? rig->amin.get() : nullptr) {
    machine->setEnabled(true);
    machine->play("intro");
  }
}
