// The jetpack and the long flight: the rise to flight height, the level flight along the
// coin trail, and the end that lets the character fall back to the track. While a flight's
// flag is set the character cannot jump, roll, stumble or die.
#include "chase/chase.h"
#include "core/Physics.h"
#include "core/Trace.h"
#include "core/World.h"
#include "run/IKanimation.h"
#include "run/Playermuving.h"
#include "track/track.h"
#include "ui/ui.h"

namespace {
constexpr float kFlightHeight = 14.9f;
// The rises: units per second, the wait between steps, and at most this many steps.
constexpr float kJetpackRise = 7, kLongRise = 20;
constexpr float kJetpackStep = 0.001f, kLongStep = 0.0005f;
constexpr int kRiseSteps = 500;
// A flight that starts this high drops the camera first.
constexpr float kFlyDownFrom = 4;
// The trails start this far beyond the pick-up.
constexpr float kJetpackTrailAhead = 40, kLongTrailAhead = 50;
constexpr float kLongFlightSpeed = 30, kSpeedAfterLongFlight = 15;
}  // namespace

void Playermuving::jetpackPickup(vq::SceneObject& pickup) {
  const float z = pickup.position().z;
  world().destroy(pickup);
  startRoutine(EffectWenHavaeItem());
  if (IKanimation* hands = handIk()) hands->SetIKBay();
  run().iklegth1 = run().iklegth = 1;
  playItemSound();
  if (rb) rb->setVelocity({0, 0, 0});
  allowcall = false;
  startRoutine(delaydestroiitem());
  if (Makesupway* track = world().instance<Makesupway>())
    track->startRoutine(track->creacoinforitemfly(z + kJetpackTrailAhead));
  run().baycoin = true;
}

vq::Routine Playermuving::delaydestroiitem() {
  traceFlight("jetpack", "up");
  if (Perencamera* rig = world().instance<Perencamera>()) rig->GetItemFly();
  showSideChecks(false);
  if (general) general->setEnabled(false);
  if (capsule) capsule->setEnabled(false);
  if (baycao) baycao->setActive(true);
  setFree(true);
  setBool("bay", true);
  setBool("down", false);
  if (emty* chaser = world().instance<emty>()) chaser->exittheactack();
  world().context<ChaseState>().camerafolow.speed = 4;
  if (run().van) leaveBoard();
  if (run().giay) showSneakers(false);
  if (object().position().y >= kFlyDownFrom) cameraFlyDown();

  // A rise that never gets there leaves the colliders off.
  if (co_await rise(kJetpackRise, kJetpackStep, false)) {
    if (Perencamera* rig = world().instance<Perencamera>()) rig->DeleteIItemFly();
    if (rb) rb->setVelocity({0, 0, 0});
    setY(kFlightHeight);
    enableColliders();
    // Unless a long flight took over on the way up.
    if (run().baycoin) traceFlight("jetpack", "level");
  }
  co_await vq::wait(1);
  world().context<ChaseState>().camerafolow.speed = 1;
}

// The jetpack's flag stays set through the fall: the character is still flying until it
// is down again.
vq::Routine Playermuving::exitdelaydestroiitem() {
  const bool flying = run().baycoin;
  if (flying) traceFlight("jetpack", "down");
  delayleftright = true;
  showSideChecks(true);
  if (IKanimation* hands = handIk()) hands->Deleteikbay();
  setBool("bay", false);
  if (!run().baylongcoin) setFree(false);
  if (baycao) baycao->setActive(false);
  co_await vq::nextFrame();
  if (run().giay) {
    setBool("rungiay", true);
    showSneakers(true);
  }
  co_await vq::wait(1);
  allowcall = true;
  co_await vq::wait(1);
  if (flying) traceFlight("jetpack", "end");
}

void Playermuving::longFlightPickup(vq::SceneObject& pickup) {
  setBool("van", false);
  if (Makesupway* track = world().instance<Makesupway>())
    track->startRoutine(track->createcoinforitemflylong(pickup.position().z + kLongTrailAhead));
  if (run().baycoin) {
    run().baycoin = false;
    if (IKanimation* hands = handIk()) hands->Deleteikbay();
    setBool("bay", false);
    if (rb) {
      rb->mass = 1;
      rb->useGravity = false;
    }
    if (baycao) baycao->setActive(false);
  }
  startRoutine(EffectWenHavaeItem());
  playItemSound();
  allowcall = false;
  world().destroy(pickup);
  startRoutine(delaydestroiitemlong());
}

vq::Routine Playermuving::delaydestroiitemlong() {
  traceFlight("long", "up");
  if (capsule) capsule->setEnabled(false);
  showSideChecks(false);
  run().baylongcoin = true;
  setBool("van", false);
  SetFLyLong(true);
  setBool("flylong", true);
  setBool("down", false);
  setFree(true);
  if (run().van) leaveBoard();
  if (run().giay) {
    run().giay = false;
    showSneakers(false);
  }
  if (object().position().y >= kFlyDownFrom) cameraFlyDown();
  if (emty* chaser = world().instance<emty>()) chaser->exittheactack();
  if (rb) rb->setVelocity({0, 0, 0});
  ChaseState& cameras = world().context<ChaseState>();
  cameras.camerafolow.speed = 4;
  if (Perencamera* rig = world().instance<Perencamera>()) rig->ShowEffcts(true);
  cameras.perencamera.heightDamping = 100;
  run().speedmuving = kLongFlightSpeed;

  if (co_await rise(kLongRise, kLongStep, true)) {
    if (UImanager* menus = world().instance<UImanager>()) menus->startRoutine(menus->delayslideritembay(50));
    if (Perencamera* rig = world().instance<Perencamera>()) rig->DeleteIItemFly();
    run().speedmuving = kLongFlightSpeed;
    setY(kFlightHeight);
    enableColliders();
    if (rb) rb->setVelocity({0, 0, 0});
    traceFlight("long", "level");
  }
  cameras.perencamera.heightDamping = 2;
  co_await vq::wait(2);
  cameras.camerafolow.speed = 1;
}

vq::Routine Playermuving::exitdelaydestroiitemlong() {
  const bool flying = run().baylongcoin;
  if (flying) traceFlight("long", "down");
  delayleftright = true;
  setBool("flylong", false);
  if (Perencamera* rig = world().instance<Perencamera>()) rig->ShowEffcts(false);
  showSideChecks(true);
  setFree(false);
  SetFLyLong(false);
  run().baylongcoin = false;
  run().speedmuving = kSpeedAfterLongFlight;
  allowcall = true;
  co_await vq::wait(2);
  if (flying) traceFlight("long", "end");
}

void Playermuving::SetFLyLong(bool style) {
  for (const vq::ObjectRef* part : {&baycaodai, &baycaodai1, &baycaodai2})
    if (*part) (*part)->setActive(style);
}

vq::RoutineOf<bool> Playermuving::rise(float speed, float step, bool keepOffBoard) {
  for (int i = 0; i < kRiseSteps; ++i) {
    co_await vq::wait(step);
    if (object().position().y >= kFlightHeight) co_return true;
    if (keepOffBoard) {
      SetVan(false);
      setBool("van", false);
    }
    object().translate({0, speed * world().time().dt(), 0});
  }
  co_return object().position().y >= kFlightHeight;
}

void Playermuving::leaveBoard() {
  if (playermodol) playermodol->setEulerAngles(gocquay);
  run().van = false;
  setBool("van", false);
  SetVan(false);
}

void Playermuving::setFree(bool on) {
  if (!rb) return;
  rb->mass = on ? 0.0f : 1.0f;
  rb->useGravity = !on;
}

// The body rests on the first of its solids to join it: the capsule goes back in first.
void Playermuving::enableColliders() {
  if (general) general->setEnabled(false);
  if (capsule) capsule->setEnabled(true);
  if (general) general->setEnabled(true);
}

void Playermuving::showSideChecks(bool on) {
  for (const vq::ObjectRef* side : {&Rightcheck, &LeftCheck})
    if (*side) (*side)->setActive(on);
}

void Playermuving::cameraFlyDown() {
  if (Camerafolow* camera = world().instance<Camerafolow>()) camera->startRoutine(camera->dowcamwenFly());
}

void Playermuving::traceFlight(const char* kind, const char* phase) {
  if (vq::Trace* trace = world().trace()) trace->event({{"ev", "flight"}, {"kind", kind}, {"phase", phase}});
}
