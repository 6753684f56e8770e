#include "run/Quickplay.h"

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/Canvas.h"
#include "core/UiRect.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "run/RunState.h"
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
  vq::World& w = world();
  if (!started_) {
    if (!flownIn_) flyIn();
    const Makesupway* track = w.instance<Makesupway>();
    if (!track || !track->startLaid()) return;
    started_ = true;
    startRunWithoutMenu(w);
    return;
  }
  if (w.context<RunState>().isplay) {
    running_ = true;
    return;
  }
  const double now = w.time().unscaledTime();
  if (running_) {
    running_ = false;
    diedAt_ = now;
    show(kAgainHint);
  }
  if (diedAt_ < 0 || now - diedAt_ < kDeathPause) return;
  const vq::Input& input = w.input();
  if (input.pointer.wentDown || input.keys.confirm) {
    diedAt_ = -1.0;
    started_ = flownIn_ = false;
    show(kSteerHint);
    w.loadScene("mainlv");
  }
}

void Quickplay::flyIn() {
  flownIn_ = true;
  Perencamera* rig = world().instance<Perencamera>();
  if (vq::Animator* machine = rig ? rig->amin.get() : nullptr) {
    machine->setEnabled(true);
    machine->play("intro");
  }
}

void Quickplay::show(std::string_view text) {
  if (vq::Label* label = hint.get(); label && label->text != text) label->text = text;
}
