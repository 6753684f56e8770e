#pragma once
// The chaser that runs behind the character. So far: its stumble and catch operations,
// which do nothing until the chaser's rig is built, and the jump it makes along with the
// character's. Its stumble gate is the world's ChaseState.
#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Animator;
}

class emty : public vq::ComponentOf<emty>, public vq::LiveInstance<emty> {
 public:
  // The chaser's state machine (set in the scene).
  vq::Ref<vq::Animator> animationPlayer;

  // "jump" true / false on the chaser's state machine.
  void jump();
  void ExitJump();

  // A stumble of the character: counted, and on the second one the catch.
  void startatact();
  // Closes the stumble gate for 0.1 s.
  vq::Routine alowcalltheactact();
  // The approach behind the character, the follow and the drop-out.
  vq::Routine animationrunplay();
  // The catch.
  void OnanimationCash();
  // A flight began: the chaser drops back out of sight.
  void exittheactack();
  // A run starts from the menu: the chaser shows and runs up behind the character.
  vq::Routine intheplay();
  // Watch for the chaser reaching the character.
  void actac();
  // Undoes the catch (revive and play again).
  void ResutTranformemty();
  // The reset after a lost run: 10 back, close again.
  void Agan();
  // The pause panel freezes and resumes the chaser.
  void OnthePause();
  void OntheResume();
};
