#include "run/input.h"

#include <glm/geometric.hpp>

#include "core/World.h"
#include "run/Playermuving.h"
#include "run/RunState.h"

void input::onStart() {
  delaytimerforitemvan = 0;
  alow = alow1 = 0;
  lasttimer = secontme = 0;
}

void input::onFrame() {
  const RunState& run = world().context<RunState>();
  if (run.isplay && !run.van) getinputitemvan();
}

void input::getinputitemvan() {
  const float dt = world().time().dt();
  delaytimerforitemvan += dt;
  const Playermuving* player = world().instance<Playermuving>();
  const RunState& run = world().context<RunState>();
  if (run.van || run.baycoin || !player || !run.getvan || dt == 0) return;
  const vq::Vec3 p = player->object().position();
  if (p.y >= 11 || p.z <= -2) return;

  const vq::Pointer& pointer = world().input().pointer;
  // Taps on the buttons over the run (pause, headstart) are theirs: none counts towards a
  // double tap, not even the first if a canvas marks it after this read.
  if (pointer.onWidget) {
    if (alow == 1 && alow1 == 0) alow = 0;
    return;
  }
  if (pointer.wentDown && alow == 0) {
    alow = 1;
    lasttimer = delaytimerforitemvan;
  }
  // A release counts only after a press this reader saw: a finger that was already down
  // when the run began must not turn the next single tap into a double one.
  if (pointer.released && alow == 1 && alow1 == 0) alow1 = 1;
  if (pointer.wentDown && alow == 1 && alow1 == 1) {
    secontme = delaytimerforitemvan;
    if (delaytimerforitemvan - lasttimer <= 0.2f && !run.baycoin) startRoutine(activateBoard());
    startRoutine(rearm());
  }
}

vq::Routine input::activateBoard() {
  co_await vq::nextFrame();
  if (Playermuving* player = world().instance<Playermuving>()) player->startRoutine(player->delayfordestroiitemmain());
}

vq::Routine input::rearm() {
  co_await vq::wait(1);
  alow = 0;
  alow1 = 0;
}

void input::Swipe() {
  const vq::Input& in = world().input();
  const int h = in.screen.height;
  const float y = in.pointer.position.y;
  if (!(y < static_cast<float>(h - h / 8) && y > static_cast<float>(h - 7 * (h / 8)))) return;
  if (in.pointer.wentDown && checkgetmosechange == 0) {
    firstPressPos = in.pointer.position;
    checkgetmosechange = 1;
    startRoutine(testSwipe());
  } else if (checkgetmosechange == 1) {
    startRoutine(testSwipe());
  }
}

vq::Routine input::testSwipe() {
  const vq::Vec2 at = world().input().pointer.position;
  const vq::Vec2 move = at - firstPressPos;
  Playermuving* player = world().instance<Playermuving>();
  if (player && glm::dot(move, move) >= 1e-10f) {
    secondPressPos = at;
    currentSwipe = glm::normalize(move);
    const vq::Vec2 s = currentSwipe;
    if (s.y > 0 && s.x > -0.5f && s.x < 0.5f) {
      player->Jump();
      checkgetmosechange = 0;
    }
    if (s.y < 0 && s.x > -0.5f && s.x < 0.5f) {
      player->startRoutine(player->Muvingdow());
      checkgetmosechange = 0;
    }
    if (s.x < 0 && s.y > -0.5f && s.y < 0.5f) {
      player->startRoutine(player->Muvingright());
      checkgetmosechange = 0;
    }
    if (s.x > 0 && s.y > -0.5f && s.y < 0.5f) {
      player->startRoutine(player->Muvingleft());
      checkgetmosechange = 0;
    }
  }
  co_await vq::wait(0.005f);
}

std::span<const vq::Operation> input::operations() const {
  static constexpr vq::Operation ops[] = {vq::operation<&input::Swipe>("Swipe")};
  return ops;
}
