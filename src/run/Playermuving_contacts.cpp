// What the character does when it touches the track. Tags of the other side:
//   "wall"      the ground and the walls of the track; standing on it allows a jump
//   "mai"       a roof; landing on it ends the jetpack
//   "die"       a deadly face: the run ends, or the hoverboard takes the crash
//   "ship", "shipnotdie", "thanhchan", "cau"
//               the sides of trains, barriers and bridges: a bump that throws the
//               character back to the lane it came from and calls the chaser
//   "headship"  a train's top; "taungang" a crosswise train part
//   "upcamera"  a ramp that carries the character with gravity off
// and of trigger volumes: "backmap" and "dowleft" lower the follow camera in the quiet
// tunnel, "down" starts the fall pose, and coins the character has passed go. Coins and
// pick-ups are taken as they are entered (Playermuving_items.cpp).
#include <algorithm>

#include "chase/chase.h"
#include "core/Physics.h"
#include "core/Trace.h"
#include "core/World.h"
#include "run/Playermuving.h"
#include "run/Tags.h"
#include "track/track.h"

namespace {
bool isSide(const vq::SceneObject& o) {
  return o.hasTag(tags::kShip) || o.hasTag(tags::kShipnotdie) || o.hasTag(tags::kThanhchan) || o.hasTag(tags::kCau);
}
}  // namespace

void Playermuving::onContactBegin(const vq::Contact& contact) {
  if (!run().isplay) return;
  const vq::SceneObject& other = *contact.other;
  if (vq::Trace* trace = world().trace()) trace->event({{"ev", "contact"}, {"tag", other.tag()}});

  // Any landing, or any touch of an obstacle, allows the next jump.
  const float y = object().position().y;
  if (y < 5) delayleftright = false;
  alowjupm = true;
  setBool("down", true);
  if (other.hasTag(tags::kWall)) runamin();
  // High in the air nothing else counts: a flying character cannot die or stumble.
  if (y >= 7) return;

  if (other.hasTag(tags::kMai)) {
    runamin();
    run().baycoin = false;
  }
  if (other.hasTag(tags::kDie)) hitDeadly();
  const bool side = isSide(other);
  if (side) sideBump();
  if (side || other.hasTag(tags::kHeadship)) {
    run().baylongcoin = false;
    if (!run().van) startRoutine(backtotruposison());
  }
  if (side) startRoutine(checkhaveitemvan());
  if (other.hasTag(tags::kUpcamera)) {
    backtodie();
    if (rb) rb->useGravity = false;
  }
  if (side) stumble();
}

void Playermuving::onContactStay(const vq::Contact& contact) {
  const vq::SceneObject& other = *contact.other;
  if (other.hasTag(tags::kWall) || other.hasTag(tags::kHeadship)) {
    alowjupm = true;
    runamin();
  }
  if (other.hasTag(tags::kTaungang)) backtodie();
}

void Playermuving::onContactEnd(const vq::Contact& contact) {
  if (contact.other->hasTag(tags::kUpcamera) && rb) rb->useGravity = true;
}

void Playermuving::onTriggerEnter(vq::Collider& other) {
  vq::SceneObject& zone = other.object();
  takePickup(zone);
  if (zone.hasTag(tags::kBackmap)) {
    followHeight(1);
    // The coin rows of the quiet tunnel; nothing until the track lays coins.
    if (Makesupway* track = world().instance<Makesupway>()) track->startRoutine(track->CreaTeCoinInmap5());
  }
  if (zone.hasTag(tags::kDowleft)) followHeight(0);
  if (zone.hasTag(tags::kDown)) setBool("jump", true);
}

void Playermuving::onTriggerStay(vq::Collider& other) {
  vq::SceneObject& zone = other.object();
  if (zone.hasTag(tags::kBackmap)) followHeight(1);
  if (zone.hasTag(tags::kCoin)) world().destroy(zone);
}

void Playermuving::onTriggerExit(vq::Collider& other) {
  vq::SceneObject& zone = other.object();
  if (zone.hasTag(tags::kBackmap) || zone.hasTag(tags::kDowleft)) followHeight(3);
  if (zone.hasTag(tags::kCoin)) world().destroy(zone);
}

void Playermuving::hitDeadly() {
  playPolice();
  if (run().flying()) return;
  if (downvan) downvan->setActive(false);
  if (run().van) {
    startRoutine(checkhaveitemvan());
    return;
  }
  ExitAllItem();
  cameraShake();
  stumbleCalls();
  enterthedie();
}

void Playermuving::sideBump() {
  cameraShake();
  startRoutine(delayanimationwentouchtheship());
  if (rb) {
    rb->setVelocity({0, 0, 0});
    rb->setVelocity({-lastvectoryx, 0, 0});
  }
  if (lastvectoryx > 0) startRoutine(backlastpositionright());
  if (lastvectoryx < 0) startRoutine(backlastpositionleft());
  touchtheship = true;
}

// A stumble costs the run only through the chaser, which counts them.
void Playermuving::stumble() {
  if (run().flying() || !world().instance<emty>() || !world().context<ChaseState>().emty.alowcallhere) return;
  playPolice();
  if (!run().van) stumbleCalls();
}

vq::Routine Playermuving::backlastpositionleft() {
  return bounceBack(-1);
}
vq::Routine Playermuving::backlastpositionright() {
  return bounceBack(+1);
}

vq::Routine Playermuving::bounceBack(float side) {
  // Once a frame, for up to 1000 frames.
  constexpr int kFrames = 1000;
  for (int frame = 0; frame < kFrames; ++frame) {
    co_await vq::waitFrames(1);
    const float lo = side < 0 ? poinstart - vq::track::kLaneWidth : poinstart;
    const float hi = side < 0 ? poinstart : poinstart + vq::track::kLaneWidth;
    const float x = std::clamp(object().position().x, lo, hi);
    setX(x);
    if (x == poinstart) break;
  }
  if (rb) rb->setVelocity({0, 0, 0});
}

vq::Routine Playermuving::delayanimationwentouchtheship() {
  setBool("touchship", true);
  co_await vq::wait(0.1f);
  setBool("touchship", false);
}
