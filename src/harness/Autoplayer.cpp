#include "harness/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/World.h"
#include "progress/progress.h"
#include "run/run.h"
#include "track/track.h"
#include "ui/ui.h"

namespace velquor {

namespace {
using autoplay::Gesture;
using autoplay::Part;

// How a player takes a part by its tag; false for what it need not look at (the ground,
// the side walls).
bool partOf(std::string_view tag, Part& part) {
  if (tag == tags::kCoin) {
    part = Part::coin;
    return true;
  }
  for (std::string_view pickup : {tags::kIteamgiay, tags::kX2coin, tags::kNamcham, tags::kBay, tags::kHopqua,
                                  tags::kKey, tags::kBaycao, tags::kVan}) {
    if (tag == pickup) {
      part = Part::pickup;
      return true;
    }
  }
  if (tag == tags::kUpcamera) {
    part = Part::ramp;
    return true;
  }
  if (tag == tags::kHeadship) {
    part = Part::roof;
    return true;
  }
  for (std::string_view solid :
       {tags::kDie, tags::kShip, tags::kShipnotdie, tags::kThanhchan, tags::kCau, tags::kTaungang}) {
    if (tag == solid) {
      part = Part::solid;
      return true;
    }
  }
  return false;
}

// Looked up only when a collider is first seen, moves or changes its shape.
vq::Vec3 halfExtents(const vq::Collider& c) {
  if (const auto* box = dynamic_cast<const vq::BoxCollider*>(&c)) return box->size() * 0.5f;
  if (const auto* capsule = dynamic_cast<const vq::CapsuleCollider*>(&c))
    return {capsule->radius(), capsule->height() * 0.5f, capsule->radius()};
  if (const auto* sphere = dynamic_cast<const vq::SphereCollider*>(&c)) return vq::Vec3(sphere->radius());
  return vq::Vec3(0.0f);
}

// The latest transform stamp of an object and its ancestors: its world transform is as it
// was at any moment since.
uint64_t chainStamp(const vq::SceneObject& object) {
  uint64_t stamp = 0;
  for (const vq::SceneObject* o = &object; o; o = o->parent()) stamp = std::max(stamp, o->transformStamp());
  return stamp;
}

bool isLoot(Part part) {
  return part == Part::coin || part == Part::pickup;
}

// The anchor of the moving train an object is part of, or none.
vq::SceneObject* movingTrainOf(vq::SceneObject& object) {
  for (vq::SceneObject* o = object.parent(); o; o = o->parent())
    if (o->get<Shipmuving>()) return o;
  return nullptr;
}

// Objects seldom come and go without changing the count; a regular look, every so many
// game seconds, catches those.
constexpr double kGatherEvery = 2.0;
constexpr double kGatherAtMost = 0.25;
// Gestures are not taken while the run is this slow (its start).
constexpr float kSlowestSwiped = 10.0f;
// A long flight's fall runs at this speed, and the autoplayer plans the flight with it: up
// there nothing is in the way, and the fall lands where it plans.
constexpr float kLongFlightFallSpeed = 15.0f;
// Game seconds of a flight whose end is not yet laid.
constexpr float kNoFlightEnd = 1e3f;
// A stored board is mounted when no lane stays open for this long, and tried again after
// this long.
constexpr float kCornered = 0.6f;
constexpr double kBoardRetry = 1.5;
// A moving train stops driving once the character is this far past its anchor.
constexpr float kTrainDrivesUntilPast = 80.0f;
}  // namespace

Autoplayer::Autoplayer() {
  colliders_.reserve(8192);
  lastGathered_.reserve(8192);
  track_.reserve(1024);
  loot_.reserve(1024);
}

void Autoplayer::beforeFrame(vq::World& world, double frameEnd) {
  if (gestures_.empty() && world.time().unscaledTime() < steerUntil_) play(world);
  gestures_.feed(world, frameEnd);
}

void Autoplayer::play(vq::World& world) {
  if (!player_) {
    player_ = world.find("player");
    if (!player_) return;
  }
  const vq::Time& time = world.time();
  const RunState& run = world.context<RunState>();
  // Nothing moves in a pause, and the swipe reader sleeps; at the start of a run it drops
  // swipes.
  if (time.dt() <= 0 || !run.isplay || run.speedmuving <= kSlowestSwiped) return;
  const autoplay::Runner r = readRunner(world, *player_.get());
  // What goes lets go of its colliders by itself; only new objects call for a look, and
  // they come far ahead: a look now and then is soon enough.
  const double sinceGathered = time.gameTime() - gatheredTime_;
  if (world.objectCount() < gatheredAt_) gatheredAt_ = world.objectCount();
  if ((world.objectCount() > gatheredAt_ && sinceGathered >= kGatherAtMost) || sinceGathered >= kGatherEvery)
    gatherColliders(world);
  readTrack(r);
  autoplay::standStill(track_, r);
  const autoplay::Choice choice = autoplay::choose(track_, r, loot_);
  if (!mountBoard(world, choice, r)) swipe(world, choice.gesture, r);
}

autoplay::Runner Autoplayer::readRunner(vq::World& world, const vq::SceneObject& player) {
  const vq::Time& time = world.time();
  // Game time: the time scale stretches a frame, not the moves.
  const float dt = time.dt();
  const RunState& run = world.context<RunState>();
  const vq::Vec3 at = player.position();
  const vq::RigidBody* body = player.get<vq::RigidBody>();
  const vq::Vec3 velocity = body ? body->velocity() : vq::Vec3(0.0f);

  autoplay::Runner r;
  r.at = at;
  const auto* capsule = player.get<vq::CapsuleCollider>();
  r.feet = capsule ? at.y + capsule->center().y - capsule->height() * 0.5f : at.y;
  r.speed = run.baylongcoin ? kLongFlightFallSpeed : run.speedmuving;
  r.velocity = {velocity.x, velocity.y};
  if (const vq::PhysicsSettings* physics = world.services().physics) r.gravity = -physics->gravity().y;
  r.frame = dt;
  // Counted in frames, as the game takes a gesture: the finger goes down in the coming
  // frame and swipes in the next, where the swipe reader acts on it; it is lifted in the
  // third.
  r.latency = 2 * dt;
  r.gesture = 3 * dt;
  const UImanager* menus = world.instance<UImanager>();
  if (run.giay) {
    r.lowFor = menus ? std::max(menus->secondsLeft(UImanager::Power::giay), 0.0f) : 0.0f;
    // The sneakers' jump stops where the object is kSneakerTop high.
    r.jump = {tuning::kSneakerJumpSpeed, tuning::kSneakerJumpGravity, tuning::kSneakerTop - (at.y - r.feet),
              tuning::kSneakerFallGravity};
  }
  r.flying = run.flying();
  // Up and level a flight's body has no gravity; it falls once the flight ends.
  if (r.flying && body && !body->useGravity) r.levelFor = levelFor(world, r);
  const double now = time.gameTime();
  r.airborneFor = static_cast<float>(std::max(0.0, jumpedAt_ + jumpAir_ - now));
  r.rollingFor = static_cast<float>(std::max(0.0, rolledAt_ + autoplay::kRollTime - now));
  // A lane change asked for during another begins a frame after that one ends (the
  // game's lane change looks again every frame).
  settledFrames_ = std::abs(r.velocity.x) < 1 ? settledFrames_ + 1 : 0;
  if (settledFrames_ >= 3) changeQueued_ = false;
  r.changeQueued = changeQueued_;
  return r;
}

float Autoplayer::levelFor(vq::World& world, const autoplay::Runner& r) const {
  float left = kNoFlightEnd;
  if (const vq::SceneObject* end = flightEnd_.get(); end && end->position().z > r.at.z)
    left = (end->position().z - r.at.z) / r.speed;
  const RunState& run = world.context<RunState>();
  if (const UImanager* menus = world.instance<UImanager>(); menus && run.baylongcoin) {
    // The bar counts game seconds at the flight's own speed.
    const float bar = menus->secondsLeft(UImanager::Power::baylongcoin);
    if (bar >= 0) left = std::min(left, bar * run.speedmuving / r.speed);
  }
  return left;
}

bool Autoplayer::mountBoard(vq::World& world, const autoplay::Choice& choice, const autoplay::Runner& r) {
  const RunState& run = world.context<RunState>();
  const managerdata* store = world.instance<managerdata>();
  const double now = world.time().gameTime();
  if (!store || store->getvan() <= 0 || !run.getvan || run.van || r.flying || now < boardTriedAt_ + kBoardRetry)
    return false;
  if (choice.openFor >= r.speed * kCornered) return false;
  gestures_.doubleTap(world);
  boardTriedAt_ = now;
  return true;
}

void Autoplayer::swipe(vq::World& world, Gesture gesture, const autoplay::Runner& r) {
  const double takesEffect = world.time().gameTime() + r.latency;
  const bool changing = std::abs(r.velocity.x) >= 1;
  switch (gesture) {
    case Gesture::left:
      gestures_.swipe(world, SwipeWay::left);
      changeQueued_ = changing;
      break;
    case Gesture::right:
      gestures_.swipe(world, SwipeWay::right);
      changeQueued_ = changing;
      break;
    case Gesture::up:
      gestures_.swipe(world, SwipeWay::up);
      jumpedAt_ = takesEffect;
      jumpAir_ = autoplay::airTime(r.lowFor > r.latency ? r.jump : autoplay::Jump{}, r.feet);
      break;
    case Gesture::down:
      gestures_.swipe(world, SwipeWay::down);
      rolledAt_ = takesEffect;
      break;
    case Gesture::none:
      break;
  }
}

void Autoplayer::gatherColliders(vq::World& world) {
  std::swap(colliders_, lastGathered_);
  colliders_.clear();
  // The last coins of a flight's trail, the nearest ahead of the character.
  const float z = player_ ? player_->position().z : 0.0f;
  flightEnd_ = {};
  // The objects come in the order of the last gathering, less those gone and with new ones
  // among them: a collider seen then keeps the bounds read for it.
  size_t last = 0;
  world.forEachObject([&](vq::SceneObject& o) {
    // The pools' copies wait hidden; what is laid ahead is shown well before it is reached.
    Part part;
    if (!o.activeInHierarchy() || !partOf(o.tag(), part)) return;
    if (part == Part::coin && (o.name() == tags::kCoinend || o.name() == tags::kCoinendtem2) && o.position().z > z) {
      const vq::SceneObject* end = flightEnd_.get();
      if (!end || o.position().z < end->position().z) flightEnd_ = &o;
    }
    vq::SceneObject* train = isLoot(part) ? nullptr : movingTrainOf(o);
    for (const auto& c : o.components()) {
      auto* collider = dynamic_cast<vq::Collider*>(c.get());
      // Loot is taken through its sphere (a trail's last coin also carries a wide box).
      if (!collider || (isLoot(part) && !dynamic_cast<vq::SphereCollider*>(collider))) continue;
      while (last < lastGathered_.size() && !lastGathered_[last].collider) ++last;
      if (last < lastGathered_.size() && lastGathered_[last].collider.get() == collider) {
        colliders_.push_back(lastGathered_[last++]);
      } else {
        colliders_.push_back({collider, part, train});
      }
    }
  });
  gatheredAt_ = world.objectCount();
  gatheredTime_ = world.time().gameTime();
}

void Autoplayer::readTrack(const autoplay::Runner& r) {
  const float z = r.at.z;
  track_.clear();
  loot_.clear();
  for (TrackCollider& t : colliders_) {
    const vq::Collider* c = t.collider.get();
    if (!c || c->isTrigger() != isLoot(t.part) || !c->isActiveAndEnabled()) continue;
    const uint64_t stamp = chainStamp(c->object());
    if (!t.read || stamp > t.stamp || c->revision() != t.revision) {
      // The bounds of the turned and scaled shape.
      const vq::Mat4 m = c->object().localToWorld();
      const vq::Vec3 centre(m * glm::vec4(c->center(), 1.0f));
      const vq::Vec3 e = halfExtents(*c);
      const vq::Vec3 reach =
          glm::abs(vq::Vec3(m[0])) * e.x + glm::abs(vq::Vec3(m[1])) * e.y + glm::abs(vq::Vec3(m[2])) * e.z;
      t.lo = centre - reach;
      t.hi = centre + reach;
      t.stamp = stamp;
      t.revision = c->revision();
      t.read = true;
    }
    if (t.hi.z < z - 2 || t.lo.z > z + autoplay::kHorizon + 2) continue;
    if (isLoot(t.part)) {
      loot_.push_back({t.lo, t.hi, t.part});
      continue;
    }
    autoplay::Box box{t.lo, t.hi, t.part};
    // A moving train drives from the moment the character comes within reach of its anchor
    // until it is well past it (while the run is under way, as it is here).
    if (const vq::SceneObject* anchor = t.drives.get(); anchor) {
      const float from = anchor->position().z - Shipmuving::kStartsWithin;
      if (z < anchor->position().z + kTrainDrivesUntilPast) {
        box.vz = -Shipmuving::kSpeed;
        box.drivesFrom = from;
      }
    }
    track_.push_back(box);
  }
}

}  // namespace velquor
