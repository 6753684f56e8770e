#include "harness/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/World.h"
#include "run/run.h"

namespace velquor {

namespace {
using autoplay::Gesture;
using autoplay::Part;

// How a player takes a part by its tag; false for what does not stand in the way (the
// ground, the side walls, coins and pick-ups).
bool partOf(std::string_view tag, Part& part) {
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

// Objects seldom come and go without changing the count; a regular look, every so many
// game seconds, catches those.
constexpr double kGatherEvery = 2.0;
// How quickly the reading of the run's speed follows what it sees, per game second.
constexpr float kSpeedFollowRate = 6.0f;
}  // namespace

Autoplayer::Autoplayer() {
  colliders_.reserve(4096);
  lastGathered_.reserve(4096);
  track_.reserve(1024);
}

void Autoplayer::beforeFrame(vq::World& world, double frameEnd) {
  if (gestures_.empty()) play(world);
  gestures_.feed(world, frameEnd);
}

void Autoplayer::play(vq::World& world) {
  if (!player_) {
    player_ = world.find("player");
    if (!player_) return;
    last_ = player_->position();
  }
  const vq::Time& time = world.time();
  // Nothing moves in a pause, and the swipe reader sleeps.
  if (time.dt() <= 0) return;
  const autoplay::Runner r = readRunner(world, *player_.get());
  if (world.objectCount() != gatheredAt_ || time.gameTime() >= gatheredTime_ + kGatherEvery) gatherColliders(world);
  readTrack(r.at.z);
  swipe(world, autoplay::decide(track_, r), r);
}

autoplay::Runner Autoplayer::readRunner(vq::World& world, const vq::SceneObject& player) {
  const vq::Time& time = world.time();
  const float dt = time.dt();
  const vq::Vec3 at = player.position();
  const vq::RigidBody* body = player.get<vq::RigidBody>();
  const vq::Vec3 velocity = body ? body->velocity() : vq::Vec3(0.0f);
  // The run's speed, read while the character runs straight on level ground or a roof: a
  // ramp holds it back for a moment, and lane changes and jumps step forward at once.
  const bool straight = std::abs(velocity.x) < 0.5f && std::abs(velocity.y) < 0.5f;
  if (straight && std::abs(at.y - last_.y) < 0.01f && std::abs(at.x - last_.x) < 0.01f) {
    const float seen = std::clamp((at.z - last_.z) / dt, 0.5f * speed_, 1.5f * speed_);
    speed_ = std::max(speed_ + (1 - std::exp(-kSpeedFollowRate * dt)) * (seen - speed_), 1.0f);
  }
  last_ = at;

  autoplay::Runner r;
  r.at = at;
  const auto* capsule = player.get<vq::CapsuleCollider>();
  r.feet = capsule ? at.y + capsule->center().y - capsule->height() * 0.5f : at.y;
  r.speed = speed_;
  r.velocity = {velocity.x, velocity.y};
  if (const vq::PhysicsSettings* physics = world.services().physics) r.gravity = -physics->gravity().y;
  // Counted in frames, as the game takes a gesture: the finger goes down in the coming
  // frame and swipes in the next, where the swipe reader acts on it; it is lifted in the
  // third.
  r.latency = 2 * dt;
  r.gesture = 3 * dt;
  const double now = time.gameTime();
  r.airborneFor = static_cast<float>(std::max(0.0, jumpedAt_ + autoplay::kJumpAirTime - now));
  // A jump that stays up longer than a plain one (the super sneakers) is waited out.
  if (r.airborneFor == 0 && now - jumpedAt_ < 3 && std::abs(r.velocity.y) > 1) r.airborneFor = dt;
  r.rollingFor = static_cast<float>(std::max(0.0, rolledAt_ + autoplay::kRollTime - now));
  // A lane change asked for during another begins a frame after that one ends (the
  // game's lane change looks again every frame).
  settledFrames_ = std::abs(r.velocity.x) < 1 ? settledFrames_ + 1 : 0;
  if (settledFrames_ >= 3) changeQueued_ = false;
  r.changeQueued = changeQueued_;
  return r;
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
  // The objects come in the order of the last gathering, less those gone and with new ones
  // among them: a collider seen then keeps the bounds read for it.
  size_t last = 0;
  world.forEachObject([&](vq::SceneObject& o) {
    Part part;
    if (!partOf(o.tag(), part)) return;
    for (const auto& c : o.components()) {
      auto* collider = dynamic_cast<vq::Collider*>(c.get());
      if (!collider) continue;
      while (last < lastGathered_.size() && !lastGathered_[last].collider) ++last;
      if (last < lastGathered_.size() && lastGathered_[last].collider.get() == collider) {
        colliders_.push_back(lastGathered_[last++]);
      } else {
        colliders_.push_back({collider, part});
      }
    }
  });
  gatheredAt_ = world.objectCount();
  gatheredTime_ = world.time().gameTime();
}

void Autoplayer::readTrack(float z) {
  track_.clear();
  for (TrackCollider& t : colliders_) {
    const vq::Collider* c = t.collider.get();
    if (!c || c->isTrigger() || !c->isActiveAndEnabled()) continue;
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
    track_.push_back({t.lo, t.hi, t.part});
  }
}

}  // namespace velquor
