#include "chase/emty.h"

#include <algorithm>

#include "chase/ChaseState.h"
#include "core/Animator.h"
#include "core/Trace.h"
#include "core/World.h"
#include "run/run.h"
#include "ui/ui.h"

namespace {
// How close the approach brings the chaser, and how far back it drops before it is
// hidden; units behind the character.
constexpr float kClose = 2, kDroppedOut = 10;
constexpr float kApproachStep = 0.2f;
constexpr int kApproachSteps = 100;
// The follow phase: 32 waits of 0.2 s.
constexpr int kFollowWaits = 32;
constexpr float kFollowWait = 0.2f;
constexpr float kBeforeDropOut = 2;
// Falling back from 2 to 10 behind, in units per second of game time, polled every
// 0.01 s for at most 100 polls.
constexpr float kDropOutSpeed = 6;
constexpr int kDropOutPolls = 100;
constexpr float kStumbleGate = 0.1f;
// The catch: the chaser half a unit behind the character, to its right in the left lane
// (reaching with the right hand) and to its left elsewhere (with the left hand).
constexpr float kLeftLaneUpTo = -2, kCatchDistance = 0.5f;
constexpr float kCatchSideLeftLane = 0.5f, kCatchSide = -1.3f;
constexpr float kCatchYawLeftLane = -160, kCatchYaw = 120;
}  // namespace

void emty::onStart() {
  ChaseState::Emty& state = world().context<ChaseState>().emty;
  state.alowcallhere = true;
  state.isactac = false;
  state.die = 1;
  if (!amin) amin = object().getInChildren<vq::Animator>(true);
  if (!con) con = object().findChild("police");
}

void emty::onLateFrame() {
  ChaseState::Emty& state = world().context<ChaseState>().emty;
  const vq::SceneObject* player = playertaget.get();
  if (!state.isactac || !player) return;
  if (object().position().z >= player->position().z - kClose) {
    setBool("play", false);
    state.isactac = false;
  }
}

void emty::setBool(const char* parameter, bool value) {
  if (vq::Animator* animator = amin.get()) animator->setBool(parameter, value);
}

void emty::show(bool on) {
  if (con) con->setActive(on);
  if (conhat) conhat->setActive(on);
}

void emty::jump() {
  setBool("jump", true);
}

void emty::ExitJump() {
  setBool("jump", false);
}

void emty::startatact() {
  ChaseState::Emty& state = world().context<ChaseState>().emty;
  state.die += 1;
  if (vq::Trace* trace = world().trace()) trace->event({{"ev", "stumble"}, {"n", state.die}});
  if (state.die != 2) return;
  OnanimationCash();
  if (!world().context<RunState>().van) {
    if (UImanager* menus = world().instance<UImanager>()) menus->Lost();
    if (Playermuving* player = world().instance<Playermuving>()) {
      player->enterthedie();
      player->startRoutine(player->DelaytoFixAnimation());
    }
  }
  state.die = 0;
}

vq::Routine emty::alowcalltheactact() {
  world().context<ChaseState>().emty.alowcallhere = false;
  co_await vq::wait(kStumbleGate);
  world().context<ChaseState>().emty.alowcallhere = true;
}

vq::Routine emty::approach() {
  for (int step = 0; step < kApproachSteps; ++step) {
    co_await vq::wait(0.0001f);
    float& distance = world().context<ChaseState>().folow.distance;
    if (distance <= kClose) break;
    distance = std::max(distance - kApproachStep, kClose);
  }
}

vq::Routine emty::animationrunplay() {
  const int run = ++runs_;
  const auto stillOn = [this, run] { return world().context<RunState>().isplay && run == runs_; };
  show(true);
  co_await approach();
  setBool("play", true);
  for (int i = 0; i < kFollowWaits; ++i) co_await vq::wait(kFollowWait);
  // A run that ended meanwhile keeps the count and the chaser as they are; so does a
  // later call, which drops the chaser out itself.
  if (!stillOn()) co_return;

  world().context<ChaseState>().emty.die = 0;
  co_await vq::wait(kBeforeDropOut);
  const vq::Time& time = world().time();
  for (int poll = 0; poll < kDropOutPolls; ++poll) {
    float& distance = world().context<ChaseState>().folow.distance;
    if (distance >= kDroppedOut) break;
    const double before = time.gameTime();
    co_await vq::wait(0.01f);
    if (!stillOn()) co_return;
    distance = std::min(distance + kDropOutSpeed * static_cast<float>(time.gameTime() - before), kDroppedOut);
  }
  if (stillOn()) show(false);
}

void emty::OnanimationCash() {
  setBool("cut", true);
  if (Playermuving* player = world().instance<Playermuving>()) {
    player->startRoutine(player->OntheCasth());
    ChaseState& chase = world().context<ChaseState>();
    const bool leftLane = player->object().position().x <= kLeftLaneUpTo;
    chase.folow.distance = kCatchDistance;
    (leftLane ? chase.ikEmty.iklegth1 : chase.ikEmty.iklegth) = 1;
    chase.folow.height1 = leftLane ? kCatchSideLeftLane : kCatchSide;
    player->Inthecatch();
    object().setEulerAngles({0, leftLane ? kCatchYawLeftLane : kCatchYaw, 0});
  }
  // A catch that ends the run is made again by the death it causes: one event for both.
  if (!catching_)
    if (vq::Trace* trace = world().trace()) trace->event({{"ev", "catch"}});
  catching_ = true;
}

void emty::exittheactack() {
  world().context<ChaseState>().emty.die = 0;
  if (con) con->setActive(false);
}

vq::Routine emty::intheplay() {
  show(true);
  setBool("play", true);
  co_await approach();
}

void emty::actac() {
  world().context<ChaseState>().emty.isactac = true;
}

void emty::actacisfolowplayer() {
  setBool("play", true);
}

void emty::ResutTranformemty() {
  ChaseState& chase = world().context<ChaseState>();
  chase.folow.distance = kDroppedOut;
  chase.folow.height1 = 0;
  chase.ikEmty.iklegth = chase.ikEmty.iklegth1 = 0;
  object().setEulerAngles({0, 0, 0});
  setBool("cut", false);
  catching_ = false;
}

void emty::Agan() {
  object().translate({0, 0, -10});
  ChaseState::Emty& state = world().context<ChaseState>().emty;
  state.isactac = true;
  state.alowcallhere = true;
  state.die = 1;
}

void emty::OnthePause() {
  if (vq::Animator* animator = amin.get()) animator->setEnabled(false);
}

void emty::OntheResume() {
  if (vq::Animator* animator = amin.get()) animator->setEnabled(true);
}

std::span<const vq::Operation> emty::operations() const {
  static constexpr vq::Operation ops[] = {
      vq::operation<&emty::jump>("jump"),
      vq::operation<&emty::ExitJump>("ExitJump"),
      vq::operation<&emty::startatact>("startatact"),
      vq::operation<&emty::alowcalltheactact>("alowcalltheactact"),
      vq::operation<&emty::animationrunplay>("animationrunplay"),
      vq::operation<&emty::OnanimationCash>("OnanimationCash"),
      vq::operation<&emty::exittheactack>("exittheactack"),
      vq::operation<&emty::intheplay>("intheplay"),
      vq::operation<&emty::actac>("actac"),
      vq::operation<&emty::actacisfolowplayer>("actacisfolowplayer"),
      vq::operation<&emty::ResutTranformemty>("ResutTranformemty"),
      vq::operation<&emty::Agan>("Agan"),
      vq::operation<&emty::OnthePause>("OnthePause"),
      vq::operation<&emty::OntheResume>("OntheResume"),
  };
  return ops;
}
