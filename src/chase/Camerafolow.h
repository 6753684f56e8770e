#pragma once
// The camera of the run: it takes its position from the rig's anchor `folowtofly` while a
// run follows (a little higher while the chaser is close behind the character), turns
// smoothly towards its look-at target, shakes on hard hits, drops a little when a flight
// starts high up, and ends a flight's flags once the character is back down. Its turning rate is the world's
// ChaseState::Camera::speed.
#include <span>

#include "core/Component.h"
#include "core/SceneObject.h"

class Camerafolow : public vq::ComponentOf<Camerafolow>, public vq::LiveInstance<Camerafolow> {
 public:
  // Layer 10 is not drawn beyond this distance from the camera.
  static constexpr int kNearLayer = 10;
  static constexpr float kNearLayerCull = 15;
  // A burst of light lasts this long.
  static constexpr float kEffectSeconds = 1;

  vq::ObjectRef folowtofly;   // the anchor on the rig (set in the scene)
  vq::ObjectRef tagetlockat;  // the look-at target (set in the scene)
  vq::ObjectRef Effects;      // template of the burst of light
  vq::ObjectRef child;        // the last burst made from it
  // The fly-down may start: false while one runs and for 1 s after it.
  bool alowcall = true;

  void onStart() override;
  void onLateFrame() override;

  // The shake after a bump or a crash, with its sound.
  void Effect();
  // The burst of light in front of the camera after a crash on the board or a revive.
  void Intanceectff();
  // The camera's drop of 1.8 when a flight starts high up.
  vq::Routine dowcamwenFly();

  // Where the shake and the drop have moved the camera from its anchor, in its own axes.
  vq::Vec3 offset() const { return shake_ + drop_; }
  // How far above its anchor the camera looks down over the chaser close behind the
  // character.
  float lift() const { return lift_; }

  std::span<const vq::Operation> operations() const override;

 private:
  vq::Routine shake();
  vq::Routine endEffect(vq::ObjectRef burst);
  void landFlight();
  // Eases the lift towards its height for where the chaser runs now.
  void liftOverChaser(float dt);

  // The shake and the drop are offsets in the camera's own axes, kept across the anchor's
  // moves: a shake ends where it started; a drop eases back once its routine is over.
  vq::Vec3 shake_{0.0f};
  vq::Vec3 drop_{0.0f};
  // The part of offset() the camera's position holds now.
  vq::Vec3 applied_{0.0f};
  float lift_ = 0;
};
