#pragma once
// The chaser that runs behind the character. So far: its live instance, its stumble gate
// and the jump it makes along with the character's. The character calls its stumble and
// catch operations by name ("startatact", "alowcalltheactact", "animationrunplay",
// "OnanimationCash"), so a call does nothing until the chaser has them.
#include "core/Component.h"

namespace vq {
class Animator;
}

class emty : public vq::ComponentOf<emty> {
 public:
  // The live instance, null when there is none.
  static inline emty* emtyplayer = nullptr;
  // A stumble may be counted: false for 0.1 s after one was, so that one contact counts once.
  static inline bool alowcallhere = true;

  // The chaser's state machine (set in the scene).
  vq::Animator* animationPlayer = nullptr;

  void onStart() override;
  void onDestroy() override;
  // "jump" true / false on the chaser's state machine.
  void jump();
  void ExitJump();
};
