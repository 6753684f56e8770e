/*
 * Moves the figure in two stages: a stateless function turns the Animator's flags into a target
 * pose, then the late-frame step eases a stored pose towards it and writes that to the joints. The
 * run phase, the clock, the roll timer and the eased pose live on between frames, so a change of
 * flags blends over several frames. The joints have to be bound beforehand, and an unbound one is
 * skipped.
 */
#include "scene/looks/CharacterFigure.h"

#include <algorithm>
#include <cmath>

#include "core/Animator.h"
#include "core/World.h"

namespace {
constexpr float kStridesPerSecond = 1.5f;
constexpr float kRollSeconds = 0.5f;  // one somersault
constexpr float kEaseRate = 16.0f;    // per second

// Without an Animator the answer is false for whatever is asked, which ends in the standing pose.
bool any(const vq::Animator* a, std::initializer_list<const char*> names) {
  if (!a) return false;
  for (const char* n : names)
    if (a->getBool(n)) return true;
  return false;
}
}  // namespace

void CharacterFigure::findJoints() {
  // The inclusive bound takes in index 12, the board, which has a reference here but no angles in
  // a Pose.
  for (int i = 0; i <= kJointCount; ++i) joints_[i] = object().findChild(kJoints[i]);
}

CharacterFigure::Pose CharacterFigure::wanted(const vq::Animator* a, float cycle, float seconds) {
  // Angles start at zero, so a joint that a branch leaves out eases back to straight instead of
  // keeping its last bend.
  Pose p;
  vq::Vec3* j = p.angles;
  const float s = std::sin(cycle);
  const bool dead = any(a, {"die", "cut", "cash"});
  const bool board = any(a, {"van"});
  const bool running = any(a, {"play", "rungiay"});

  // Tested first, so death wins over other flags still set. The early return, here and in the
  // roll, also keeps the hand targets, the lean and the bump from altering the pose.
  if (dead) {
    // Flat on the back, arms thrown out.
    j[kFigure] = {-88.0f, 0.0f, 0.0f};
    p.centre = {0.0f, 0.16f, -0.3f};
    j[kArmL] = {0.0f, 0.0f, -75.0f};
    j[kArmR] = {0.0f, 0.0f, 80.0f};
    j[kForearmL] = j[kForearmR] = {-20.0f, 0.0f, 0.0f};
    j[kLegL] = {-10.0f, 0.0f, -8.0f};
    j[kLegR] = {-25.0f, 0.0f, 6.0f};
    j[kShinR] = {35.0f, 0.0f, 0.0f};
    j[kHead] = {-10.0f, 20.0f, 0.0f};
    return p;
  }
  // Only the tucked shape is set here; onLateFrame adds the spin, as it alone knows when the roll
  // began.
  if (any(a, {"nam", "downhavevan"})) {
    // Tucked into a ball.
    p.hips = 0.08f;
    j[kTorso] = {55.0f, 0.0f, 0.0f};
    j[kHead] = {25.0f, 0.0f, 0.0f};
    j[kLegL] = j[kLegR] = {-110.0f, 0.0f, 0.0f};
    j[kShinL] = j[kShinR] = {135.0f, 0.0f, 0.0f};
    j[kArmL] = {-70.0f, 0.0f, -15.0f};
    j[kArmR] = {-70.0f, 0.0f, 15.0f};
    j[kForearmL] = j[kForearmR] = {-100.0f, 0.0f, 0.0f};
    return p;
  }
  if (board) {
    // Sideways on the board, knees soft, arms out for balance.
    p.centre.y += 0.14f;
    // The hips bob between 0.37 and 0.41, down from 0.47.
    p.hips -= 0.08f + 0.02f * std::sin(seconds * 3.0f);
    j[kFigure] = {0.0f, 28.0f, 0.0f};
    j[kTorso] = {12.0f, -12.0f, 0.0f};
    j[kHead] = {-8.0f, -18.0f, 0.0f};
    j[kLegL] = {-30.0f, 0.0f, -9.0f};
    j[kLegR] = {-30.0f, 0.0f, 9.0f};
    j[kShinL] = j[kShinR] = {55.0f, 0.0f, 0.0f};
    j[kArmL] = {-10.0f, 0.0f, -55.0f + 6.0f * std::sin(seconds * 2.0f)};
    j[kArmR] = {-10.0f, 0.0f, 55.0f - 6.0f * std::sin(seconds * 2.0f)};
    j[kForearmL] = j[kForearmR] = {-25.0f, 0.0f, 0.0f};
  } else if (any(a, {"bay", "flylong"})) {
    // Leaning into the flight, legs trailing.
    j[kFigure] = {40.0f, 0.0f, 0.0f};
    j[kLegL] = {12.0f + 6.0f * s, 0.0f, -4.0f};
    j[kLegR] = {12.0f - 6.0f * s, 0.0f, 4.0f};
    j[kShinL] = j[kShinR] = {30.0f, 0.0f, 0.0f};
    j[kArmL] = {-30.0f, 0.0f, -25.0f};
    j[kArmR] = {-30.0f, 0.0f, 25.0f};
    j[kHead] = {-30.0f, 0.0f, 0.0f};
  } else if (any(a, {"jump"})) {
    // Knees up, arms flung wide.
    j[kTorso] = {8.0f, 0.0f, 0.0f};
    j[kLegL] = {-60.0f, 0.0f, -4.0f};
    j[kShinL] = {95.0f, 0.0f, 0.0f};
    j[kLegR] = {-15.0f, 0.0f, 4.0f};
    j[kShinR] = {50.0f, 0.0f, 0.0f};
    j[kArmL] = {-50.0f, 0.0f, -70.0f};
    j[kArmR] = {-20.0f, 0.0f, 95.0f};
    j[kForearmL] = j[kForearmR] = {-30.0f, 0.0f, 0.0f};
  } else if (running) {
    // Peaks twice a cycle, as the legs pass each other (s = 0), and falls to zero when they are
    // furthest apart. The hips so move between 0.44 and 0.50.
    const float bounce = std::abs(std::cos(cycle));
    p.hips += 0.06f * bounce - 0.03f;
    j[kTorso] = {12.0f, 10.0f * s, 0.0f};
    j[kHead] = {-8.0f, -6.0f * s, 0.0f};
    j[kLegL] = {48.0f * s, 0.0f, 0.0f};
    j[kLegR] = {-48.0f * s, 0.0f, 0.0f};
    // The knee lags the thigh by 0.9 radians. Clamping at zero holds it at 20 degrees for half the
    // cycle; in the other half it folds up to 90. The right knee does the same half a cycle later.
    j[kShinL] = {20.0f + 70.0f * std::max(std::sin(cycle - 0.9f), 0.0f), 0.0f, 0.0f};
    j[kShinR] = {20.0f + 70.0f * std::max(-std::sin(cycle - 0.9f), 0.0f), 0.0f, 0.0f};
    // Each arm swings against the leg on its own side: at s = 1 the left leg is at 48 and the left
    // arm at -45.
    j[kArmL] = {-45.0f * s, 0.0f, -8.0f};
    j[kArmR] = {45.0f * s, 0.0f, 8.0f};
    j[kForearmL] = {-75.0f + 15.0f * s, 0.0f, 0.0f};
    j[kForearmR] = {-75.0f - 15.0f * s, 0.0f, 0.0f};
  } else {
    // Standing easy, breathing.
    const float breath = std::sin(seconds * 2.2f);
    j[kTorso] = {2.0f * breath, 0.0f, 0.0f};
    j[kHead] = {-2.0f * breath, 8.0f * std::sin(seconds * 0.5f), 0.0f};
    j[kArmL] = {0.0f, 0.0f, -7.0f - 2.0f * breath};
    j[kArmR] = {0.0f, 0.0f, 7.0f + 2.0f * breath};
    j[kForearmL] = j[kForearmR] = {-12.0f, 0.0f, 0.0f};
    j[kLegL] = {0.0f, 0.0f, -3.0f};
    j[kLegR] = {0.0f, 0.0f, 3.0f};
  }

  // Hands drawn to their targets: both at once hold the jetpack's straps, the right one
  // alone holds the magnet out in front.
  if (a) {
    const float right = std::clamp(a->handTarget(vq::Animator::Hand::Right).positionWeight, 0.0f, 1.0f);
    const float left = std::clamp(a->handTarget(vq::Animator::Hand::Left).positionWeight, 0.0f, 1.0f);
    // Blends from the pose already chosen: weight 0 leaves the arm alone, 1 replaces its angles. A
    // forearm at -75 drawn to -105 with weight 0.5 ends at -90.
    const auto hold = [&](Joint arm, Joint forearm, vq::Vec3 armAngles, vq::Vec3 forearmAngles, float weight) {
      j[arm] += (armAngles - j[arm]) * weight;
      j[forearm] += (forearmAngles - j[forearm]) * weight;
    };
    // The left weight alone picks the strap pose; the right arm then joins in only as far as its
    // own weight goes.
    if (left > 0.0f) {
      hold(kArmL, kForearmL, {-25.0f, 0.0f, -12.0f}, {-105.0f, 0.0f, 0.0f}, left);
      hold(kArmR, kForearmR, {-25.0f, 0.0f, 12.0f}, {-105.0f, 0.0f, 0.0f}, right);
    } else if (right > 0.0f) {
      hold(kArmR, kForearmR, {-78.0f, 0.0f, 10.0f}, {-12.0f, 0.0f, 0.0f}, right);
    }
  }

  // Stepping across a lane (on foot or on the board) leans into it; a bump on a train's
  // side throws the arms about.
  if (any(a, {"muvinftoright", "phaitruot"})) j[kFigure].z -= 14.0f;
  // Added to the roll angle, so the lean keeps the pitch and yaw of flight or board, and both
  // directions at once cancel out.
  if (any(a, {"muvingtolef", "traitruot"})) j[kFigure].z += 14.0f;
  if (any(a, {"touchship"})) {
    const float flail = 25.0f * std::sin(seconds * 18.0f);
    // The torso's swing is added to the pose, but the arms are overwritten, hand targets included.
    j[kTorso] += vq::Vec3(-10.0f, 0.0f, 15.0f * std::sin(seconds * 9.0f));
    j[kArmL] = {-60.0f + flail, 0.0f, -80.0f};
    j[kArmR] = {-60.0f - flail, 0.0f, 80.0f};
  }
  return p;
}

void CharacterFigure::onLateFrame() {
  const float dt = world().time().dt();
  if (dt <= 0.0f) return;
  const vq::Animator* animator = object().get<vq::Animator>();
  seconds_ += dt;
  const bool running = any(animator, {"play", "rungiay"});
  // The phase advances only while running and wraps at a full turn, so one cycle takes two thirds
  // of a second and a new run picks up where the last stopped.
  if (running) cycle_ = std::fmod(cycle_ + dt * kStridesPerSecond * 2.0f * 3.14159265f, 2.0f * 3.14159265f);
  const bool roll = any(animator, {"nam", "downhavevan"}) && !any(animator, {"die", "cut", "cash"});
  // The first frame of a roll starts at 0 and later ones add dt. Falling back to -1 lets the next
  // roll spin again, while a flag held past kRollSeconds gives no second turn.
  rolling_ = roll ? (rolling_ < 0.0f ? 0.0f : rolling_ + dt) : -1.0f;

  const Pose target = poseSource(animator, cycle_, seconds_);
  // The exponential makes the easing independent of the frame rate: a step of 1/60 s covers about
  // 23% of the gap, and two of them cover as much as one of 1/30 s.
  const float ease = 1.0f - std::exp(-kEaseRate * dt);
  for (int i = 0; i < kJointCount; ++i) pose_.angles[i] += (target.angles[i] - pose_.angles[i]) * ease;
  pose_.centre += (target.centre - pose_.centre) * ease;
  pose_.hips += (target.hips - pose_.hips) * ease;

  for (int i = 0; i < kJointCount; ++i)
    if (vq::SceneObject* joint = joints_[i].get()) {
      // A copy, so the spin stays out of the eased pose, which would otherwise unwind it
      // afterwards. A quarter second in, it adds 180 degrees; at the end the full turn equals
      // none, so dropping it doesn't show.
      vq::Vec3 angles = pose_.angles[i];
      // The somersault of a roll turns the whole figure once, forwards.
      if (i == kFigure && rolling_ >= 0.0f && rolling_ < kRollSeconds) angles.x += 360.0f * rolling_ / kRollSeconds;
      joint->setLocalEulerAngles(angles);
    }
  if (vq::SceneObject* figure = joints_[kFigure].get()) figure->setLocalPosition(pose_.centre);
  if (vq::SceneObject* hips = joints_[kHips].get()) hips->setLocalPosition({0.0f, pose_.hips, 0.0f});
  if (vq::SceneObject* board = joints_[kBoard].get()) {
    // Death hides the board even if its flag is still set.
    const bool onBoard = any(animator, {"van"}) && !any(animator, {"die", "cut", "cash"});
    if (board->activeSelf() != onBoard) board->setActive(onBoard);
  }
}
