#pragma once
// The camera rig: trails the character with its x, y and z each eased at its own rate, in
// one of three heights (on the ground, on the train roofs, up in a flight), and runs a
// run's start sequence: the character on the start line, the chaser's approach, the time
// scale, the camera's pull-in and the speed ramp to 16. Its state machine `amin` flies the
// camera in from the loading view to the menu view ("menu") and on to the run view
// ("play"); the end of that fly-in starts the run's sequence. Its shared rates are the
// world's ChaseState::Rig.
#include <span>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace vq {
class Animator;
}

class Perencamera : public vq::ComponentOf<Perencamera>, public vq::LiveInstance<Perencamera> {
 public:
  // Seconds before playallgame may run again.
  static constexpr float kReplayGate = 1.5f;

  vq::ObjectRef target;  // the character (set in the scene)
  // Gap along z behind the target while z is rigid (isfolowsoll false).
  float distance = 10;
  // Height above the target: 3 on the ground; 2 on the train roofs; the character sets 1
  // and 0 in the quiet tunnel.
  float height = 3;
  float height1 = 0;   // x offset from the target
  float height2 = -5;  // z offset from the target while z is eased
  float heightDamping1 = 2;
  float rotationDamping = 3;
  float wantedRotationAngle = 0, wantedHeight = 0, wantedHeight1 = 0, wantedHeight2 = 0;
  float currentRotationAngle = 0, currentHeight = 0, currentHeight1 = 0, currentHeight2 = 0;
  // z eased towards target z + height2 (true) or rigid at target z - distance (false),
  // once the lag left from the eased z is gone.
  bool isfolowsoll = true;
  vq::Ref<vq::Animator> amin;  // the rig's state machine, on its own object
  // playallgame may run: false for 1.5 s after it did.
  bool alow = true;
  vq::ObjectRef EffctsFly;  // the long flight's effect
  bool camfirsttime = true;

  void onStart() override;
  void onLateFrame() override;
  // The state machine flies the camera in and the run is not followed yet.
  bool flyingIn() const;

  // The start sequence of a run; does nothing within 1.5 s of the last one.
  void playallgame();
  // The flight camera: slow to follow the rise, back to quick 2 s after flight height.
  void GetItemFly();
  void DeleteIItemFly();
  void ShowEffcts(bool value);
  // The end of the fly-in to the menu view: the main panel may show.
  void OpenUIAnimation();
  void HidemapItro();
  void locktheagain();

  std::span<const vq::Operation> operations() const override;

 private:
  vq::Routine delayfly();
  vq::Routine pullin();
  vq::Routine approach();
  // Eases a value towards another at `rate` per second, alike at any frame rate.
  float ease(float from, float to, float rate) const;

  // The rig's z: the eased one, or once z is rigid, `rigid` after the eased z's lag is
  // closed.
  float followZ(float rigid);

  // The eased z's gap to the rigid z and its rate of change, when z became rigid; the
  // seconds since (-1 while z is eased), and the time the gap takes to close.
  float lag_ = 0;
  float lagSpeed_ = 0;
  float catchUp_ = -1;
  float catchUpTime_ = 0;
};
