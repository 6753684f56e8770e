#include "scene/looks/TrainHorn.h"

#include "core/Audio.h"
#include "core/Trace.h"
#include "core/World.h"
#include "progress/progress.h"

namespace {
// A frame's drive is well under this; a longer move is the body put back on its anchor.
constexpr float kLongestStep = 1.0f;
}  // namespace

void TrainHorn::onStart() {
  last_ = object().localPosition();
}

void TrainHorn::onLateFrame() {
  if (world().time().dt() <= 0.0f) return;
  const vq::Vec3 at = object().localPosition();
  const float step = last_.z - at.z;
  last_ = at;
  const bool driving = step > 0.0f && step < kLongestStep;
  if (driving && !driving_) {
    const managerdata* store = world().instance<managerdata>();
    vq::AudioSource* horn = object().get<vq::AudioSource>();
    if (horn && (!store || store->getsetting() == 1)) {
      horn->play();
      if (vq::Trace* trace = world().trace()) trace->event({{"ev", "sound"}, {"name", horn->clip}});
    }
  }
  driving_ = driving;
}
