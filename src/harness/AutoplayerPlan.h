#pragma once
// How the autoplayer reads the track ahead: which lanes stay open, and when a jump or a
// roll is due. Pure geometry over the world-space bounds of the track's colliders, so
// that it can be checked on a handful of boxes.
//
// What it knows of the game is what a player learns by playing it: deadly and solid
// parts block a lane; a ramp ("upcamera") carries the character onto the roofs
// ("headship") of the trains behind it, and a jump carries it from one roof to the next
// across a short gap; a moving train drives towards the character; the super sneakers
// jump higher and keep the character low; a flight carries it high over everything until
// it falls back at the end. How far and how fast a jump, a roll and a lane change carry
// the character is the game's own tuning (run/Tuning.h, through run/run.h).
#include <limits>
#include <span>

#include "core/Math.h"
#include "run/run.h"

namespace velquor::autoplay {

// A solid blocks; a ramp and a roof carry the character on their tops, and a ramp is the
// way up onto a roof. Coins and pick-ups are the loot it takes on the way.
enum class Part { solid, ramp, roof, coin, pickup };

struct Box {
  vq::Vec3 lo, hi;  // world-space bounds
  Part part;
  // A moving part drives along z at vz (units per game second, negative towards the
  // character) once the character is past z drivesFrom.
  float vz = 0;
  float drivesFrom = -std::numeric_limits<float>::infinity();
};

// A jump: its lift-off speed and gravity; one whose feet reach `top` stops dead there and
// falls under topGravity (the super sneakers').
struct Jump {
  float speed = tuning::kJumpSpeed;
  float gravity = tuning::kJumpGravity;
  float top = std::numeric_limits<float>::infinity();
  float topGravity = tuning::kJumpGravity;
};

// The character as the player sees it. Times in game seconds.
struct Runner {
  vq::Vec3 at{0.0f};          // the player object's position
  float feet = 0;             // the bottom of its capsule
  float speed = 16;           // forward, units per game second
  vq::Vec2 velocity{0.0f};    // sideways (x) and up (y)
  float gravity = 9.81f;      // downward, units per second squared
  float frame = 0;            // a frame's game time: the game looks again once a frame
  float latency = 0;          // from a decision to the gesture's effect
  float gesture = 0;          // how long a gesture keeps the finger busy
  float airborneFor = 0;      // until a jump it made comes down
  float rollingFor = 0;       // until a roll it started ends
  float changingFor = 0;      // until a lane change it makes ends: a jump would stop it
  bool changeQueued = false;  // a second lane change, asked for during one, has not begun
  float joinsIn = 0;          // until it comes into the lane planned, from the one beside
  Jump jump;                  // what a swipe up does now
  float lowFor = 0;           // until the super sneakers, which keep the capsule low, end
  // In a flight: no jump and no roll until it is down, and a lane change keeps the height.
  // It flies level for levelFor more and then falls.
  bool flying = false;
  float levelFor = 0;
  // Until a lane change under way snaps the character onto its lane: the snap stops a rise
  // or a fall (a roof hop's too), and the feet fall from rest after it.
  float snapsIn = 0;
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

// From lift-off until the feet of a jump from liftFeet are back at that height.
float airTime(const Jump& jump, float liftFeet);

// Moves each moving part to where the character, running on at its speed, meets it: the
// track as it would be if nothing moved.
void standStill(std::span<Box> track, const Runner& runner);

// The lane whose centre is at laneX, as the character would run along it from where it is.
LanePlan planLane(std::span<const Box> track, float laneX, const Runner& runner);
// Nothing stands in the way of a lane change from where the character is to toX.
bool clearAcross(std::span<const Box> track, const Runner& runner, float toX);

// Swipes: left and right change lane, up jumps, down rolls.
enum class Gesture { none, left, right, up, down };
struct Choice {
  Gesture gesture = Gesture::none;
  // How far the lane it keeps to, or heads for, stays open.
  float openFor = kHorizon;
};
// The swipe to begin in the coming frame. Of lanes equally safe it takes the one with more
// loot ahead.
Choice choose(std::span<const Box> track, const Runner& runner, std::span<const Box> loot = {});
inline Gesture decide(std::span<const Box> track, const Runner& runner) {
  return choose(track, runner).gesture;
}

}  // namespace velquor::autoplay
