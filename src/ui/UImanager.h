#pragma once
// The menu and in-run display controller. So far: the run counters and flags that the
// character's code shares with it, and the commit of a lost run to the saved progress.
#include "core/Component.h"

namespace vq {
class Label;
}

class UImanager : public vq::ComponentOf<UImanager> {
 public:
  // The live instance, null when there is none.
  static inline UImanager* uimanager = nullptr;

  static inline int coin = 0;            // coins picked up in the current run
  static inline int coinmuving = 0;      // the current run's score
  static inline int coinforuplv = 5000;  // the score at which the game next speeds up
  // Of `coin`, the coins already credited to the store; 0 when a run starts.
  static inline int coincredited = 0;
  // Double taps may put the character on a hoverboard (cleared for 3 s after a revive).
  static inline bool getvan = false;

  // The run beat the best score, and the new-best screen is still to be shown.
  bool showthenewsocore = false;
  vq::Label* newsoccoretxt = nullptr;  // the new-best banner's score

  void onCreate() override;
  void onDestroy() override;

  // The character's death: commits the run to the store (the best score, "hd" after the
  // first run, the run's coins).
  void Lost();
};
