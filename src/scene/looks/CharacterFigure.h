#pragma once
// The character's figure moved by hand: it reads the model's Animator parameters each
// frame and eases the joints of the boxy figure (hips, torso, head, arms, legs, board)
// towards the pose they ask for: standing, running, jumping, rolling, stepping aside,
// bumped, flying, riding the hoverboard, or lying dead.
#include "core/Math.h"
#include "core/SceneObject.h"

namespace vq {
class Animator;
}

class CharacterFigure : public vq::ComponentOf<CharacterFigure> {
 public:
  // The joints, descendants of the model, by these paths; the board stays level with
  // the track, outside the turning figure.
  static constexpr const char* kJoints[] = {"figure",
                                            "figure/hips",
                                            "figure/hips/torso",
                                            "figure/hips/torso/head",
                                            "figure/hips/torso/armL",
                                            "figure/hips/torso/armR",
                                            "figure/hips/torso/armL/forearm",
                                            "figure/hips/torso/armR/forearm",
                                            "figure/hips/legL",
                                            "figure/hips/legR",
                                            "figure/hips/legL/shin",
                                            "figure/hips/legR/shin",
                                            "board"};
  // Indices into kJoints, and into a Pose's angles.
  enum Joint {
    kFigure,
    kHips,
    kTorso,
    kHead,
    kArmL,
    kArmR,
    kForearmL,
    kForearmR,
    kLegL,
    kLegR,
    kShinL,
    kShinR,
    kBoard
  };
  static constexpr int kJointCount = 12;         // turning joints; the board is shown or hidden
  static constexpr float kHipsHeight = 0.47f;    // above the figure's centre
  static constexpr float kCentreHeight = 0.45f;  // the figure's centre above the feet

  // Binds the joints below this object; a copy of the figure moves its own.
  void findJoints();
  void onLateFrame() override;

  // Joint angles in degrees (pitch, yaw, roll), in kJoints order, and the figure's
  // centre and the hips' height.
  struct Pose {
    vq::Vec3 angles[kJointCount]{};
    vq::Vec3 centre{0.0f, kCentreHeight, 0.0f};
    float hips = kHipsHeight;
  };
  // The pose the parameters ask for at a point of the run cycle (radians) and time.
  static Pose wanted(const vq::Animator* animator, float cycle, float seconds);
  // Where the pose comes from: the characters' wanted, or a figure's own (the chaser's).
  using PoseSource = Pose (*)(const vq::Animator* animator, float cycle, float seconds);
  PoseSource poseSource = &wanted;

 private:
  vq::ObjectRef joints_[kJointCount + 1];
  Pose pose_;
  float cycle_ = 0.0f;
  float seconds_ = 0.0f;
  float rolling_ = -1.0f;  // seconds since the roll began, -1 when not rolling
};
