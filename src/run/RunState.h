#pragma once
// The state of a run that the whole game reads and writes, one per world
// (world().context<RunState>()): kept when "mainlv" loads again, fresh in a new world.

struct RunState {
  // A run is in progress and the character moves and takes gestures.
  bool isplay = false;
  // Forward speed in units per second of game time.
  float speedmuving = 15;

  // The power flags: which timed powers are active. Manageritem clears them when it is
  // created.
  bool giay = false;             // super sneakers
  bool x2coin = false;           // double coins
  bool hutcoin = false;          // coin magnet
  bool baycoin = false;          // jetpack
  bool van = false;              // hoverboard
  bool baylongcoin = false;      // long flight
  bool box = false;              // a mystery box was picked up in this run
  bool usingbayitembuy = false;  // the long flight came from a stored headstart
  // Flying: the jetpack or the long flight.
  bool flying() const { return baycoin || baylongcoin; }

  // How far the character's hands go to their targets (0..1): the right one (the magnet,
  // the jetpack) and the left one (the jetpack). IKanimation applies them.
  float iklegth = 0;
  float iklegth1 = 0;

  // The run counters that the menus show and commit.
  int coin = 0;            // coins picked up in the current run
  int coinmuving = 0;      // the current run's score
  int coinforuplv = 5000;  // the score at which the game next speeds up
  // Of `coin`, the coins already credited to the store; 0 when a run starts.
  int coincredited = 0;
  // Double taps may put the character on a hoverboard (cleared for 3 s after a revive).
  bool getvan = false;
};
