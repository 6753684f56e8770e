#pragma once
// The way between the main menu and the showroom, on the camera rig: into the showroom the
// rig's state machine stops and its camera turns orthographic, seeing no further than the
// stands before it; back to the main menu it sees the whole scene again.
#include <span>

#include "core/Component.h"
#include "core/Math.h"
#include "core/SceneObject.h"

class Showandhide : public vq::ComponentOf<Showandhide>, public vq::LiveInstance<Showandhide> {
 public:
  static constexpr float kShowroomFarClip = 1.81f;
  // Back on the main menu when the camera had no far clip of its own to go back to.
  static constexpr float kMainFarClip = 100.0f;

  vq::ObjectRef MEnubuy;   // the showroom menu
  vq::ObjectRef thismenu;  // the main menu
  vq::ObjectRef map;       // the land around the track
  vq::ObjectRef cam;       // the camera under the rig, found on the way in
  // The showroom's stands, put before the camera on the way in, at this point of the
  // camera's view (x right, y up, z ahead), facing it.
  vq::ObjectRef stand;
  vq::Vec3 standAhead{0.0f, 0.0f, 1.05f};
  // Half the height of the orthographic view, in world units.
  float orthographicSize = 2.4f;

  void backcameratobehigh();
  void gotothemain();

  std::span<const vq::Operation> operations() const override;

 private:
  float farClipBefore_ = 0;  // 0: none kept
};
