#pragma once
// The menu and in-run display controller. So far: the run counters and flags that the
// character's code shares with it.
#include "core/Component.h"

class UImanager : public vq::ComponentOf<UImanager> {
 public:
  static inline int coin = 0;            // coins picked up in the current run
  static inline int coinmuving = 0;      // the current run's score
  static inline int coinforuplv = 5000;  // the score at which the game next speeds up
  // Double taps may put the character on a hoverboard (cleared for 3 s after a revive).
  static inline bool getvan = false;
};
