// The character between runs: its set-up, the menu pose, the start line, pause, the
// revive in place and the reset for the next run.
#include <algorithm>

#include "chase/chase.h"
#include "core/Animator.h"
#include "core/Physics.h"
#include "core/Trace.h"
#include "core/World.h"
#include "run/Playermuving.h"
#include "track/track.h"

namespace {
// The model's place in the menu, beside the start line.
constexpr vq::Vec3 kMenuPose{-1.25f, 0, -7};
// Where the model turns to when a run starts from the menu.
constexpr vq::Vec3 kTrackAhead{0, 0.2f, -3.3f};
// In the menu the character stands within these bounds, and the pose is put right every
// kMenuPoseEvery seconds while it is near the start line.
constexpr float kFallenBelow = 0.78f, kPutBackAt = 0.8f;
constexpr float kNearStartLine = 10, kMenuPoseEvery = 20;
constexpr float kStartLineY = 0.8f;
constexpr float kPausedSpeed = 0, kResumedSpeed = 15, kResumedLongFlightSpeed = 28;
}  // namespace

void Playermuving::setUp() {
  letGo();
  setTranformitem();
  head = object().findChild("head");
  if (playermodol) {
    rotationanimation = playermodol->eulerAngles();
    posisonanimation = playermodol->position();
  }
  savethetranformcheckformuvingvoin = object().position().z;
  rb = object().get<vq::RigidBody>();
  if (!capsule) capsule = object().get<vq::CapsuleCollider>();
  if (!general) general = object().get<vq::BoxCollider>();
  SetFLyLong(false);
  if (baycao) baycao->setActive(false);
  SetVan(false);
  allowcall = true;
  touchtheship = false;
  alowjupm = true;
  run().isplay = false;
  loaddatavan();
  // The cameras' state, which a flight writes, is made now rather than in the run.
  world().context<ChaseState>();
}

void Playermuving::menuFrame() {
  vq::Vec3 p = object().position();
  const vq::Vec3 before = p;
  if (p.y < kFallenBelow) p.y = kPutBackAt;
  if (p.z < kNearStartLine) {
    timeagainanimation += world().time().dt();
    if (timeagainanimation >= kMenuPoseEvery) {
      playagainanimation();
      timeagainanimation = 0;
    }
  }
  p.x = std::clamp(p.x, -3.0f, 5.0f);
  p.y = std::clamp(p.y, -2.0f, 4.0f);
  if (p != before) object().setPosition(p);
}

void Playermuving::playagainanimation() {
  if (!playermodol) return;
  playermodol->setPosition(kMenuPose);
  playermodol->setEulerAngles(rotationanimation);
}

void Playermuving::OpenMenu3D() {
  setModelAnimatorEnabled(false);
  playagainanimation();
}

void Playermuving::loadinganimation() {
  setModelAnimatorEnabled(true);
  playagainanimation();
  if (IkEmty* chaserHands = world().instance<IkEmty>()) chaserHands->sEttaget();
  setUp();
  startRoutine(delayFixposition());
}

vq::Routine Playermuving::delayFixposition() {
  for (int i = 0; i < 5; ++i) {
    co_await vq::wait(0.02f);
    playagainanimation();
  }
}

void Playermuving::muvingtomodelonthestart() {
  if (playermodol) playermodol->lookAt(kTrackAhead);
  setRootMotion(false);
  setBool("play", true);
}

void Playermuving::intheplaysceenmain() {
  onStartLine();
  setBool("play", true);
  setBool("again", false);
  for (const vq::ObjectRef* can : {&biinhxit, &biinhxit1, &biinhxit2})
    if (*can) (*can)->setActive(false);
}

void Playermuving::onStartLine() {
  const vq::Vec3 p = {0, kStartLineY, object().position().z};
  object().setPosition(p);
  posisonanimation = p - vq::Vec3(0, 1, 0);
  if (checkdie) checkdie->setPosition(p);
  rotationanimation.y = 0;
  if (playermodol) {
    playermodol->setPosition(posisonanimation);
    playermodol->setEulerAngles(rotationanimation);
  }
  setRootMotion(false);
}

void Playermuving::playnowthehere() {
  traceEvent("revive");
  // The revive flow of the menus takes the catch pose off, clears the track around the
  // character and lets the chaser go before it calls here; each is safe to do again.
  OurtCut();
  if (Makesupway* track = world().instance<Makesupway>())
    track->startRoutine(track->MuvingbackAllemtyWenhaveitemVan(false));
  if (emty* chaser = world().instance<emty>()) chaser->ResutTranformemty();

  setBool("play", true);
  for (const char* p : {"again", "die", "cut", "flylong", "van", "bay"}) setBool(p, false);
  setRootMotion(false);
  object().translate({0, 4, 0});
  // Held there until the reset lets the run go on: what it touched as it died is still
  // there for a moment and would push it away.
  if (heldStill_) heldAt_ = object().position();
  if (playermodol) {
    playermodol->setEulerAngles(rotationanimation);
    playermodol->setPosition(object().position() - vq::Vec3(0, 1, 0));
  }
  if (capsule) capsule->setEnabled(true);
  if (rb) rb->useGravity = true;
  touchtheship = false;
}

vq::Routine Playermuving::playagain(int) {
  traceEvent("reset");
  letGo();
  world().time().setTimeScale(1);
  setBool("again", false);
  setBool("play", true);
  // The catch's death pose ("cut") comes off with the death's.
  setBool("die", false);
  setBool("cut", false);
  Makesupway* track = world().instance<Makesupway>();
  TrackState& layout = world().context<TrackState>();
  if (track) track->startRoutine(track->MuvingbackAllemtyWendie());
  layout.backtobehigh = -1;
  onStartLine();
  if (track && layout.checkshowx > object().position().z + 30) track->randumtheemty();
  OurtCut();
  const vq::Vec3 p = object().position();
  object().setPosition({0, p.y + 1, p.z});
  layout.backtobehigh = 1;
  setRootMotion(false);

  co_await vq::wait(0.5f);
  if (rb) rb->useGravity = true;
  if (capsule) capsule->setEnabled(true);
  if (head)
    if (vq::Collider* collider = head->get<vq::Collider>()) collider->setEnabled(true);
  savethetranformcheckformuvingvoin = object().position().z;
  if (emty* chaser = world().instance<emty>()) chaser->Agan();
  if (playermodol) playermodol->setEulerAngles(rotationanimation);
  setRootMotion(false);
  posisonanimation.x = posisonanimation.y = 0;
  touchtheship = false;
}

void Playermuving::clicontheplayagainseleckey() {
  setBool("play", true);
  setBool("die", false);
  setBool("again", false);
}

void Playermuving::PauseGame() {
  run().speedmuving = kPausedSpeed;
  if (rb) {
    rb->setVelocity({0, 0, 0});
    rb->useGravity = false;
  }
  setModelAnimatorEnabled(false);
  if (emty* chaser = world().instance<emty>()) chaser->OnthePause();
}

void Playermuving::ExitPause() {
  if (emty* chaser = world().instance<emty>()) chaser->OntheResume();
  const bool longFlight = run().baylongcoin;
  if (rb) {
    rb->setVelocity({0, 0, 0});
    rb->useGravity = !longFlight;
  }
  setModelAnimatorEnabled(true);
  run().speedmuving = longFlight ? kResumedLongFlightSpeed : kResumedSpeed;
}

void Playermuving::gamelost() {
  setBool("die", true);
  run().isplay = false;
}

void Playermuving::fixanimation() {
  setBool("again", true);
}

void Playermuving::Chet_Roi() {
  ChaseState::IkEmty& chaserHands = world().context<ChaseState>().ikEmty;
  chaserHands.iklegth1 = chaserHands.iklegth = 0;
  run().iklegth = 0;
  run().isplay = false;
}

void Playermuving::setRootMotion(bool on) {
  if (vq::Animator* animator = animationPlayer.get()) animator->applyRootMotion = on;
}

void Playermuving::setModelAnimatorEnabled(bool on) {
  if (vq::Animator* animator = animationPlayer.get()) animator->setEnabled(on);
}

void Playermuving::traceEvent(const char* name) {
  if (vq::Trace* trace = world().trace()) trace->event({{"ev", name}});
}
