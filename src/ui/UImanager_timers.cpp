// The power-up timers. Each is a routine that ticks every 0.1 s of game time, moves its
// bar and ends its power when the bar is full. A power's flag is the only link between
// an old timer and the one that restarts it: the restart clears the flag and waits 0.2 s,
// longer than a tick, so the old timer always sees the cleared flag and closes its bar
// before the new one sets the flag again.
#include <algorithm>
#include <array>

#include "chase/chase.h"
#include "core/Widgets.h"
#include "core/World.h"
#include "progress/progress.h"
#include "run/run.h"
#include "ui/UImanager.h"

namespace {
constexpr float kRestartWait = 0.2f;

struct BarBinding {
  vq::Ref<vq::Slider> UImanager::*slider;
  vq::ObjectRef UImanager::*panel;
  bool RunState::*flag;
  std::string_view name;
};

// In the order of UImanager::Power.
constexpr std::array<BarBinding, UImanager::kPowers> kBars{{
    {&UImanager::timeriteam, &UImanager::panelslidervan, &RunState::van, "van"},
    {&UImanager::timeriteamhut, &UImanager::panelsliderhut, &RunState::hutcoin, "hutcoin"},
    {&UImanager::timeriteamx2, &UImanager::panelsliderx2, &RunState::x2coin, "x2coin"},
    {&UImanager::timeriteamgiay, &UImanager::panelslidergiay, &RunState::giay, "giay"},
    {&UImanager::timeriteambay, &UImanager::panelsliderbay, &RunState::baylongcoin, "baylongcoin"},
}};

const BarBinding& binding(UImanager::Power power) {
  return kBars[static_cast<size_t>(power)];
}

void setActive(const vq::ObjectRef& ref, bool on) {
  if (vq::SceneObject* o = ref.get()) o->setActive(on);
}
}  // namespace

vq::Routine UImanager::delayslideritem(int, std::string) {
  return runTimer(Power::van);
}
vq::Routine UImanager::delayslideritemhut(int) {
  return runTimer(Power::hutcoin);
}
vq::Routine UImanager::delayslideritemx2(int) {
  return runTimer(Power::x2coin);
}
vq::Routine UImanager::delayslideritemgiay(int) {
  return runTimer(Power::giay);
}
vq::Routine UImanager::delayslideritembay(int) {
  return runTimer(Power::baylongcoin);
}

std::string_view UImanager::flagName(Power power) {
  return binding(power).name;
}

vq::Slider* UImanager::slider(Power power) const {
  return (this->*binding(power).slider).get();
}

bool& UImanager::flag(Power power) const {
  return world().context<RunState>().*binding(power).flag;
}

void UImanager::showBar(Power power, bool on) {
  if (vq::Slider* bar = slider(power)) bar->object().setActive(on);
  setActive(this->*binding(power).panel, on);
}

int UImanager::lengthOf(Power power) const {
  const managerdata* store = world().instance<managerdata>();
  switch (power) {
    case Power::van:
      return kBoardTicks;
    case Power::hutcoin:
      return Getvalueslider(store ? store->GetDataItemMagnet() : 0);
    case Power::x2coin:
      return Getvalueslider(store ? store->GetDataItemX2() : 0);
    case Power::giay:
      return Getvalueslider(store ? store->GetDataItemGiay() : 0);
    case Power::baylongcoin:
      return Getvalueslider(store ? store->GetDataItemFly() : 0);
  }
  return 0;
}

float UImanager::secondsLeft(Power power) const {
  const BarState& bar = bars_[static_cast<size_t>(power)];
  if (!bar.running) return -1;
  if (bar.inTail) return static_cast<float>(std::max(0.0, bar.tailEndsAt - world().time().gameTime()));
  const float tail = power == Power::baylongcoin ? kFlightTail : 0.0f;
  return static_cast<float>(bar.length - bar.ticks) * kTick + tail;
}

void UImanager::endPower(Power power) {
  Playermuving* player = world().instance<Playermuving>();
  if (!player) return;
  switch (power) {
    case Power::van:
      if (alowdelay) player->stopanimationitem("van", "van");
      break;
    case Power::hutcoin:
      player->stopanimationitem("hutcoin", "hutcoin");
      break;
    case Power::x2coin:
      player->stopanimationitem("x2coin", "x2coin");
      break;
    case Power::giay:
      player->stopanimationitem("giay", "giay");
      break;
    case Power::baylongcoin:
      player->startRoutine(player->exitdelaydestroiitemlong());
      break;
  }
}

vq::Routine UImanager::runTimer(Power power) {
  bool& on = flag(power);
  const bool flight = power == Power::baylongcoin;

  if (on && !flight) {
    // A second pick-up while the power runs: the power gets its full time again.
    if (power == Power::van) alowdelay = false;
    on = false;
    co_await vq::wait(kRestartWait);
    Playermuving* player = world().instance<Playermuving>();
    if (power == Power::van) {
      alowdelay = true;
      startRoutine(runTimer(power));
      if (player) player->setalowvan();
      co_return;
    }
    if (player && power == Power::hutcoin) player->GetIkmagnet();
    if (player && power == Power::giay) player->GetGiay();
    startRoutine(runTimer(power));
    co_return;
  }

  if (flight) {
    if (Perencamera* camera = world().instance<Perencamera>()) camera->GetItemFly();
    // A long flight takes the character off its board.
    showBar(Power::van, false);
  }
  on = true;
  const int length = lengthOf(power);
  BarState& bar = state(power);
  bar = {.running = true, .length = length};
  showBar(power, true);
  if (vq::Slider* s = slider(power)) {
    s->maxValue = static_cast<float>(length);
    s->value = 0;
  }
  int vl = 0;
  for (int i = 0; i < length; ++i) {
    ++vl;
    if (power == Power::van) showBar(power, true);
    if (vq::Slider* s = slider(power)) {
      s->setEnabled(true);
      s->value = static_cast<float>(vl);
    }
    co_await vq::wait(kTick);
    if (!on || (power == Power::van && world().context<RunState>().baylongcoin)) {
      bar.running = false;
      showBar(power, false);
      if (!flight) endPower(power);
      co_return;
    }
    bar.ticks = i + 1;
  }
  if (flight) {
    // The bar stays full a little longer before the descent.
    bar.inTail = true;
    bar.tailEndsAt = world().time().gameTime() + kFlightTail;
    co_await vq::wait(kFlightTail);
    endPower(power);
    bar.running = false;
    showBar(power, false);
    co_return;
  }
  bar.running = false;
  showBar(power, false);
  endPower(power);
}

void UImanager::DeleteAllSlider() {
  for (const BarBinding& b : kBars)
    if (vq::Slider* s = (this->*b.slider).get()) s->setEnabled(false);
}
