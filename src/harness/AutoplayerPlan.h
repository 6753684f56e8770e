#pragma once
// How the autoplayer reads the track ahead: which lanes stay open, and when a jump or a
// roll is due. Pure geometry over the world-space bounds of the track's colliders, so
// that it can be checked on a handful of boxes.
//
// What it knows of the game is what a player learns by playing it: deadly and solid
// parts block a lane; a ramp ("upcamera") carries the character onto the roofs
// ("headship") of the trains behind it, and a jump carries it from one roof to the next
// across a short gap. How far and how fast a jump, a roll and a lane change carry the
// character is the game's own tuning (run/Tuning.h, through run/run.h).
#include <span>

#include "core/Math.h"
#include "run/run.h"

namespace velquor::autoplay {

// A solid blocks; a ramp and a roof carry the character on their tops, and a ramp is the
// way up onto a roof.
enum class Part { solid, ramp, roof };

struct Box {
  vq::Vec3 lo, hi;  // world-space bounds
  Part part;
};

// The character as the player sees it. Times in game seconds.
struct Runner {
  vq::Vec3 at{0.0f};          // the player object's position
  float feet = 0;             // the bottom of its capsule
  float speed = 16;           // forward, units per game second
  vq::Vec2 velocity{0.0f};    // sideways (x) and up (y)
  float gravity = 9.81f;      // downward, units per second squared
  float latency = 0;          // from a decision to the gesture's effect
  float gesture = 0;          // how long a gesture keeps the finger busy
  float airborneFor = 0;      // until a jump it made comes down
  float rollingFor = 0;       // until a roll it started ends
  float changingFor = 0;      // until a lane change it makes ends: a jump would stop it
  bool changeQueued = false;  // a second lane change, asked for during one, has not begun
};

enum class Move { none, jump, roll };

struct LanePlan {
  // Distance ahead of the character to the first part of the lane it cannot get past;
  // kHorizon when there is none that far.
  float openFor = 0;
  int moves = 0;  // jumps and rolls before that
  Move next = Move::none;
  float nextIn = 0;  // game seconds until the first of them is due
};

inline constexpr float kHorizon = 48.0f;
// A plain jump's time in the air and a roll's length, in game seconds.
inline constexpr float kJumpAirTime = tuning::kJumpAirTime;
inline constexpr float kRollTime = tuning::kRollTime;

// The lane whose centre is at laneX, as the character would run along it from where it is.
LanePlan planLane(std::span<const Box> track, float laneX, const Runner& runner);
// Nothing stands in the way of a lane change from where the character is to toX.
bool clearAcross(std::span<const Box> track, const Runner& runner, float toX);

// Swipes: left and right change lane, up jumps, down rolls.
enum class Gesture { none, left, right, up, down };
// The swipe to begin in the coming frame.
Gesture decide(std::span<const Box> track, const Runner& runner);

}  // namespace velquor::autoplay
