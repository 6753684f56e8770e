// Lane changes, their watch, the lane snap and the side-step animation.
#include <algorithm>
#include <cmath>

#include "core/Animator.h"
#include "core/Physics.h"
#include "core/TrackGeometry.h"
#include "core/World.h"
#include "run/Playermuving.h"

namespace {
bool within(float v, float low, float high) {
  return v >= low && v <= high;
}
}  // namespace

// The sign gives the direction along x, guardX the position from which the change is refused, and
// style the direction in which CheckStop restarts it.
const Playermuving::LaneChange Playermuving::kToRight{+1, 2.5f, 1, "amintoright", "amintorightvan"};
const Playermuving::LaneChange Playermuving::kToLeft{-1, -2.5f, 0, "amintoleft", "amintoleftvan"};

// The name runs against the motion: this one moves toward +x, and Muvingright toward -x.
vq::Routine Playermuving::Muvingleft() {
  return changelane(kToRight);
}
vq::Routine Playermuving::Muvingright() {
  return changelane(kToLeft);
}

vq::Routine Playermuving::changelane(LaneChange change) {
  vq::SceneObject& o = object();
  const float x = o.position().x;
  // With delayleftright set, a change off the outer lane ends here, before the swipe sound: at x =
  // 2.5 a move toward +x is refused, one toward -x goes on.
  if (delayleftright && (change.sign > 0 ? x >= change.guardX : x <= change.guardX)) {
    co_await vq::nextFrame();
    co_return;
  }
  if (run().speedmuving <= 10 || !rb) co_return;
  playSwipe();

  // A change still under way holds the next one back until it has ended, one try a frame
  // for up to 1000 frames.
  constexpr int kAttemptFrames = 1000;
  for (int attempt = 0; attempt < kAttemptFrames; ++attempt) {
    co_await vq::waitFrames(1);
    const float now = o.position().x;
    const bool onOuterLane = now == -2.5f || now == 2.5f;
    const bool poweredEdge = (run().baycoin || run().giay || run().baylongcoin) && onOuterLane;
    if (within(rb->velocity().x, -1, 1) || poweredEdge) break;
  }

  // Read before the velocity is cleared, since the lowest height band below gives it back to the
  // character.
  const float vy = rb->velocity().y;
  rb->setVelocity({0, vy, 0});
  // CheckStop measures the distance from this point, so it has to be set before that routine
  // starts.
  poinstart = o.position().x;
  if (!(run().baycoin && run().baylongcoin)) o.translate({0, 0, tuning::kStepForward});

  const float vx = change.sign * mainvectory;
  const float y = o.position().y;
  if (y > tuning::kRoofHopFrom && y < tuning::kRoofHopTo) {
    // Standing on a train roof: a small hop.
    rb->setVelocity({vx, tuning::kRoofHopSpeed, 0});
  } else if (y <= tuning::kRoofHopFrom) {
    rb->setVelocity({vx, vy, 0});
  } else {
    rb->setVelocity({vx, run().flying() ? 0.0f : tuning::kDropSpeed, 0});
  }

  stylemuving = change.style;
  startRoutine(jumptoleftorright(run().van ? change.stepOnBoard : change.step));
  lastvectoryx = vx;
  startRoutine(CheckStop());
}

// Watches the change every 0.02 s for at most 20 checks, about 0.4 s in all; covering a full lane
// width is what leads on to the snap.
vq::Routine Playermuving::CheckStop() {
  distince = 0;
  for (int checks = 1;; ++checks) {
    // Motion stopped on the way (a jump, a contact): the change goes on.
    if (rb->velocity().x > -1 && rb->velocity().x < 1)
      rb->setVelocity({stylemuving == 1 ? mainvectory : -mainvectory, 0, 0});
    co_await vq::wait(0.02f);
    const float x =
        std::clamp(object().position().x, poinstart - vq::track::kLaneWidth, poinstart + vq::track::kLaneWidth);
    setX(x);
    distince = std::abs(x - poinstart);
    if (distince >= vq::track::kLaneWidth) {
      rb->setVelocity({0, 0, 0});
      startRoutine(backtotruposison());
      co_return;
    }
    // Cleared as it is used, so that one touch does not also end the next change.
    if (touchtheship) {
      touchtheship = false;
      co_return;
    }
    if (checks >= 20) co_return;
  }
}

// Waits up to 300 physics steps for the sideways speed to drop within ±1, so a new change begun
// meanwhile delays the snap. At equal distance the earlier lane in the table wins. The rotation is
// levelled even if no snap took place.
vq::Routine Playermuving::backtotruposison() {
  for (int step = 0; step < 300; ++step) {
    co_await vq::nextPhysicsStep();
    if (!rb || !within(rb->velocity().x, -1, 1)) continue;
    const float x = object().position().x;
    float nearest = vq::track::kLaneCentres[0];
    for (float lane : vq::track::kLaneCentres)
      if (std::abs(x - lane) < std::abs(x - nearest)) nearest = lane;
    setX(nearest);
    break;
  }
  if (object().eulerAngles() != vq::Vec3(0)) object().setEulerAngles(vq::Vec3(0));
}

// The request is taken by value because the routine outlives the call that passed it. One that is
// not in the table sets no parameter.
vq::Routine Playermuving::jumptoleftorright(std::string request) {
  struct Step {
    const char* request;
    const char* parameter;
    float seconds;
  };
  static constexpr Step kSteps[] = {{"amintoright", "muvinftoright", 0.3f},
                                    {"amintoleft", "muvingtolef", 0.25f},
                                    {"amintorightvan", "phaitruot", 0.4f},
                                    {"amintoleftvan", "traitruot", 0.4f}};
  for (const Step& s : kSteps) {
    if (request != s.request) continue;
    setBool(s.parameter, true);
    co_await vq::wait(s.seconds);
    setBool(s.parameter, false);
    co_return;
  }
}
