#pragma once
// The chaser, a policeman who runs behind the character: it closes in at the start of a
// run, follows for 6.4 s and drops out of view; a stumble calls it back, and a stumble
// while it is close ends in the catch. Its state (the stumble count, the stumble gate,
// the watch for reaching the character) is the world's ChaseState::emty; where it runs
// is its follower's (folow).
#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Animator;
}

class emty : public vq::ComponentOf<emty>, public vq::LiveInstance<emty> {
 public:
  // The chaser's state machine, "play" (running), "cut" (the catch) and "jump": taken
  // from the chaser's model when the chaser starts.
  vq::Ref<vq::Animator> amin;
  // The visible model, the child "police" (found when the chaser starts), and a second
  // object shown and hidden with it.
  vq::ObjectRef con;
  vq::ObjectRef conhat;
  // The character's object, for the watch of the frame update.
  vq::ObjectRef playertaget;

  void onStart() override;
  // The watch, once the follower has put the chaser behind the character in the frame.
  void onLateFrame() override;

  // "jump" true / false, along with the character's jump and landing.
  void jump();
  void ExitJump();

  // A stumble of the character: counted, and the second one is the catch. On a
  // hoverboard the catch is only played: the run goes on.
  void startatact();
  // Closes the stumble gate for 0.1 s.
  vq::Routine alowcalltheactact();
  // Shows the chaser, brings it up to 2 behind the character, follows for 6.4 s and,
  // if the run is still on, drops it out of view (the count back to 0).
  vq::Routine animationrunplay();
  // The catch: beside the character, facing it, one hand reaching for it.
  void OnanimationCash();
  // A flight began: the chaser drops out of sight at once.
  void exittheactack();
  // A run starts from the menu: the chaser shows and runs up behind the character.
  vq::Routine intheplay();
  // Watch for the chaser reaching the character.
  void actac();
  // "play" true.
  void actacisfolowplayer();
  // Undoes the catch (revive and play again).
  void ResutTranformemty();
  // The reset after a lost run: 10 back, close again.
  void Agan();
  // Freezes and resumes the chaser's animation.
  void OnthePause();
  void OntheResume();

  std::span<const vq::Operation> operations() const override;

 private:
  void setBool(const char* parameter, bool value);
  void show(bool on);
  // Brings the chaser up to 2 behind, 0.2 a frame, for at most 100 frames.
  vq::Routine approach();

  // Each animationrunplay takes the next number; only the latest may drop the chaser
  // out, so that an earlier one ending does not hide a chaser called back since.
  int runs_ = 0;
  // The catch is under way: set by OnanimationCash, cleared by ResutTranformemty.
  bool catching_ = false;
};
