/*
 * Times the beats here but keeps the beat number in PauseState, where it must be back at 3 before
 * the next countdown.
 */
#include "ui/Delaystart.h"

#include "core/Widgets.h"
#include "core/World.h"
#include "ui/CounterText.h"
#include "ui/PauseState.h"

void Delaystart::onStart() {
  PauseState& pause = world().context<PauseState>();
  write(pause.delaysecons);
  pause.delaysecons = 3;
}

void Delaystart::onEnable() {
  // Zero makes the first frame after enabling beat at once.
  toNextBeat_ = 0;
}

void Delaystart::onFrame() {
  toNextBeat_ -= world().time().unscaledDt();
  if (toNextBeat_ > 0) return;
  // Adding keeps the overshoot: a beat at -0.02 sets the next at 0.98.
  toNextBeat_ += kBeat;
  showdelaytext();
}

void Delaystart::showdelaytext() {
  PauseState& pause = world().context<PauseState>();
  write(pause.delaysecons);
  // From 3 the beats leave 2, 1 and 0; only 0 goes on to end the countdown.
  if (--pause.delaysecons > 0) return;
  pause.delaysecons = 3;
  world().time().setTimeScale(pause.datatime);
  object().setActive(false);
}

void Delaystart::write(int beat) {
  if (vq::Label* text = delaysecon.get()) writeDecimal(text->text, beat, "");
}

std::span<const vq::Operation> Delaystart::operations() const {
  static constexpr vq::Operation ops[] = {vq::operation<&Delaystart::showdelaytext>("showdelaytext")};
  return ops;
}
