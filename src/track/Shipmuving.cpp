/*
 * Moves only the child body, so the anchor stays a fixed point to measure from. Each frame drives
 * first and then decides whether the body goes home. Both decisions compare the character's z with
 * the anchor's.
 */
#include "track/Shipmuving.h"

#include "core/World.h"
#include "run/run.h"

namespace {
// The body drives only while the character runs faster than this.
constexpr float kMinRunSpeed = 10.0f;
constexpr float kDrivesUntilPast = 80.0f;
constexpr float kRunsAwayAt = 45.0f;
constexpr float kBackOnAnchorPast = 78.0f;
}  // namespace

void Shipmuving::onStart() {
  con = object().findChild("tauchetdi");
  if (const vq::SceneObject* body = con.get()) home = body->localPosition();
}

void Shipmuving::onFrame() {
  const RunState& run = world().context<RunState>();
  const Playermuving* player = world().instance<Playermuving>();
  vq::SceneObject* body = con.get();
  if (!player || !run.isplay || !body) return;
  const float character = player->object().position().z;
  const vq::Vec3 anchor = object().position();
  // With the anchor at z 200, the body drives while the character is between 150 and 280, both
  // ends excluded.
  if (anchor.z - kStartsWithin < character && character < anchor.z + kDrivesUntilPast && run.speedmuving > kMinRunSpeed)
    body->translate({0.0f, 0.0f, -kSpeed * world().time().dt()});
  const bool ranAway = glm::distance(anchor, body->position()) > kRunsAwayAt;
  const bool passed = anchor.z + kBackOnAnchorPast < character && character < anchor.z + kDrivesUntilPast;
  if (ranAway || passed) backOnAnchor();
}

// Restores the local position read in onStart; before that con is empty and the call does nothing.
void Shipmuving::backOnAnchor() {
  if (vq::SceneObject* body = con.get()) body->setLocalPosition(home);
}
