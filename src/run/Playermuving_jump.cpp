// The jump, with the super sneakers' higher one, and the roll.
#include "chase/chase.h"
#include "core/Animator.h"
#include "core/Physics.h"
#include "core/World.h"
#include "run/Playermuving.h"

void Playermuving::jupamin() {
  setBool("jump", true);
}

void Playermuving::runamin() {
  setBool("jump", false);
  if (emty* chaser = world().instance<emty>()) chaser->ExitJump();
}

void Playermuving::Jump() {
  if (run().flying() || !alowjupm || !rb) return;
  setBool("cash", false);
  setBool("die", false);
  alowjupm = false;
  object().translate({0, 0, tuning::kStepForward});
  playSwipe();
  jupamin();
  if (emty* chaser = world().instance<emty>()) chaser->jump();
  // The velocity is set whole: a lane change under way is stopped, and its watch restarts it.
  if (run().giay) {
    rb->setVelocity({0, tuning::kSneakerJumpSpeed, 0});
    setGravity({0, -tuning::kSneakerJumpGravity, 0});
    startRoutine(delayforjumpdow());
  } else {
    rb->setVelocity({0, tuning::kJumpSpeed, 0});
    setGravity({0, -tuning::kJumpGravity, 0});
  }
  setBool("down", false);
  startRoutine(FixJump());
}

// Keeps the lift-off when something else overwrote the velocity in the same frame, and
// locks the jump again once the character rises (the ground it leaves still touches it
// for one more step, and that contact unlocks it). Checked once a frame for 20 frames.
vq::Routine Playermuving::FixJump() {
  constexpr int kFrames = 20;
  for (int frame = 0; frame < kFrames; ++frame) {
    co_await vq::waitFrames(1);
    if (rb->velocity().y > 1) {
      alowjupm = false;
      co_return;
    }
    rb->setVelocity({0, tuning::kJumpSpeed, 0});
  }
}

// The sneaker jump's top: it stops dead at height 7 and then falls under a light gravity,
// which stays until the next jump sets its own. Watched once a frame for up to 200 frames.
vq::Routine Playermuving::delayforjumpdow() {
  constexpr int kFrames = 200;
  for (int frame = 0; frame < kFrames; ++frame) {
    co_await vq::waitFrames(1);
    if (object().position().y >= tuning::kSneakerTop) {
      rb->setVelocity({0, 0, 0});
      setGravity({0, -tuning::kSneakerFallGravity, 0});
      co_return;
    }
  }
}

vq::Routine Playermuving::Muvingdow() {
  playSwipe();
  if (run().flying() || !rb) co_return;
  setBool("die", false);
  setCapsule(kLow);
  const char* pose = "nam";
  if (run().van) {
    if (downvan) downvan->setActive(true);
    pose = "downhavevan";
  }
  setBool(pose, true);
  // Pulls the character down at once when it rolls in the air, and stops a lane change.
  rb->setVelocity({0, run().giay ? tuning::kSneakerRollPull : tuning::kRollPull, 0});
  co_await vq::wait(tuning::kRollTime);
  if (!run().giay) setCapsule(kStanding);
  if (run().van && downvan) downvan->setActive(false);
  setBool("nam", false);
  setBool("downhavevan", false);
}
