#pragma once
// The chaser that runs behind the character. So far: its live instance and the jump it
// makes along with the character's.
#include "core/Component.h"

namespace vq {
class Animator;
}

class emty : public vq::ComponentOf<emty> {
 public:
  // The live instance, null when there is none.
  static inline emty* emtyplayer = nullptr;

  // The chaser's state machine (set in the scene).
  vq::Animator* animationPlayer = nullptr;

  void onStart() override;
  void onDestroy() override;
  // "jump" true / false on the chaser's state machine.
  void jump();
  void ExitJump();
};
