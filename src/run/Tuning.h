#pragma once
// How the character moves, in world units and game seconds: what a swipe does to it.
// Playermuving acts on these, and the built-in player plans with the same values.
#include "core/TrackGeometry.h"

namespace tuning {

// A lane change: one lane at this sideways speed.
inline constexpr float kLaneChangeSpeed = 15.0f;
inline constexpr float kLaneChangeTime = vq::track::kLaneWidth / kLaneChangeSpeed;
// A lane change or a jump also steps the character this far forward at once.
inline constexpr float kStepForward = 0.2f;
// A lane change from a train roof (the object between these heights) hops at kRoofHopSpeed;
// one from higher up drops at kDropSpeed.
inline constexpr float kRoofHopFrom = 3.9f;
inline constexpr float kRoofHopTo = 4.3f;
inline constexpr float kRoofHopSpeed = 5.0f;
inline constexpr float kDropSpeed = -3.5f;

// A plain jump: its rise speed and the gravity it falls under.
inline constexpr float kJumpSpeed = 15.0f;
inline constexpr float kJumpGravity = 40.0f;
inline constexpr float kJumpAirTime = 2 * kJumpSpeed / kJumpGravity;
// The super sneakers' jump: it stops dead at kSneakerTop and falls under kSneakerFallGravity.
inline constexpr float kSneakerJumpSpeed = 27.0f;
inline constexpr float kSneakerJumpGravity = 90.0f;
inline constexpr float kSneakerTop = 7.0f;
inline constexpr float kSneakerFallGravity = 9.8f;

// A roll: the low capsule for kRollTime, pulled down at once at kRollPull (kSneakerRollPull
// with the sneakers on).
inline constexpr float kRollTime = 0.5f;
inline constexpr float kRollPull = -10.0f;
inline constexpr float kSneakerRollPull = -15.0f;

// The capsule: standing, and low while rolling (and always with the sneakers on).
inline constexpr float kCapsuleRadius = 0.46f;
inline constexpr float kStandingHeight = 1.77f;
inline constexpr float kLowHeight = 1.0f;

}  // namespace tuning
