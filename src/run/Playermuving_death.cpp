// The character's death, the chaser's catch around it, and the hoverboard that takes a
// crash instead. The chaser and the cameras are reached through their live instances;
// while one is missing from the scene its calls are skipped.
#include "chase/chase.h"
#include "core/Physics.h"
#include "core/Trace.h"
#include "core/World.h"
#include "online/online.h"
#include "run/Playermuving.h"
#include "track/track.h"
#include "ui/ui.h"

void Playermuving::enterthedie() {
  // A deadly face that the chaser's catch has made a death already is not a second one.
  const bool running = run().isplay;
  dieInPlace();
  if (UImanager* menus = world().instance<UImanager>()) menus->Lost();
  const GetmyJson* online = world().instance<GetmyJson>();
  if (savemevid) savemevid->setActive(online && online->IsRewardVideoAvailable());
  if (savemekeybtn) savemekeybtn->setActive(true);
  deathPose();
  if (vq::Trace* trace = world().trace(); trace && running) trace->event({{"ev", "death"}});
}

void Playermuving::Enterdieinfart() {
  dieInPlace();
  deathPose();
}

void Playermuving::dieInPlace() {
  holdStill();
  followHeight(3);
  run().isplay = false;
  if (emty* chaser = world().instance<emty>()) chaser->OnanimationCash();
}

void Playermuving::holdStill() {
  if (!heldStill_) {
    heldStill_ = true;
    heldAt_ = object().position();
    massBeforeHold_ = rb ? rb->mass : 1;
  }
  keepStill();
}

// The hold lasts until a run goes on again.
void Playermuving::onPhysicsStep() {
  if (!heldStill_) return;
  if (run().isplay) {
    letGo();
    return;
  }
  keepStill();
}

// What pushed it or pulled it before the death (a contact, a slope, a lane change's watch
// setting its sideways speed again) is undone before each step; a body without mass is
// moved by nothing but its own velocity.
void Playermuving::keepStill() {
  if (rb) {
    rb->mass = 0;
    rb->useGravity = false;
    if (rb->velocity() != vq::Vec3(0)) rb->setVelocity({0, 0, 0});
  }
  if (object().position() != heldAt_) object().setPosition(heldAt_);
}

void Playermuving::letGo() {
  if (!heldStill_) return;
  heldStill_ = false;
  if (!rb) return;
  rb->mass = massBeforeHold_;
  rb->useGravity = true;
}

void Playermuving::deathPose() {
  setBool("die", true);
  setBool("jump", false);
  setBool("cut", false);
  setBool("again", false);
}

void Playermuving::backtodie() {
  if (checkdie) checkdie->setPosition(object().position());
}

vq::Routine Playermuving::OntheCasth() {
  setBool("cash", true);
  co_await vq::nextFrame();
}

void Playermuving::Inthecatch() {
  if (!playermodol) return;
  playermodol->setEulerAngles({0, 180, 0});
  playermodol->setPosition(object().position() + vq::Vec3(-0.5f, -1, -0.6f));
}

void Playermuving::OurtCut() {
  setBool("cash", false);
}

vq::Routine Playermuving::DelaytoFixAnimation() {
  for (int i = 0; i < 10; ++i) {
    co_await vq::wait(0.1f);
    if (run().isplay) co_return;
    setBool("cut", true);
    setBool("die", true);
    setBool("again", false);
  }
}

vq::Routine Playermuving::checkhaveitemvan() {
  if (!run().van || !alowcallvan) co_return;
  if (Soundmanager* sounds = world().instance<Soundmanager>()) sounds->PlayAgain();
  alowcallvan = false;
  run().isplay = false;
  object().translate({0, 0, -1});
  // Clears the obstacles around the character and lets the run go on about 0.22 s later.
  if (Makesupway* track = world().instance<Makesupway>())
    track->startRoutine(track->MuvingbackAllemtyWenhaveitemVan(true));
  setY(3.5f);
  cameraFlash();

  co_await vq::wait(0.01f);
  followHeight(3);
  if (capsule) capsule->setEnabled(true);
  if (rb) rb->useGravity = true;

  co_await vq::wait(0.3f);
  touchtheship = false;
  run().van = false;
  setBool("van", false);
  if (playermodol) playermodol->setEulerAngles(gocquay);
  SetVan(false);

  co_await vq::wait(0.5f);
  alowcallvan = true;
}

void Playermuving::stumbleCalls() {
  emty* chaser = world().instance<emty>();
  if (!chaser) return;
  chaser->startatact();
  chaser->startRoutine(chaser->alowcalltheactact());
  chaser->startRoutine(chaser->animationrunplay());
}

void Playermuving::cameraShake() {
  if (Camerafolow* camera = world().instance<Camerafolow>()) camera->Effect();
}

void Playermuving::cameraFlash() {
  if (Camerafolow* camera = world().instance<Camerafolow>()) camera->Intanceectff();
}

void Playermuving::followHeight(float height) {
  if (Perencamera* rig = world().instance<Perencamera>()) rig->height = height;
}

void Playermuving::playPolice() {
  if (Soundmanager* sounds = world().instance<Soundmanager>()) sounds->PlayPoliceSound();
}
