#pragma once
// A moving train of the patterns: while a run is under way its body (the child
// "tauchetdi") drives towards the character from the moment the character comes within
// 50 of the train's anchor, and goes back onto the anchor when it has run away more than
// 45, or once the character is 78 past the anchor. The track builder also puts it back when
// it lays the pattern anew, which can come while the character is still among its trains.
#include "core/Component.h"
#include "core/SceneObject.h"

class Shipmuving : public vq::ComponentOf<Shipmuving> {
 public:
  static constexpr float kSpeed = 10.0f;
  static constexpr float kStartsWithin = 50.0f;

  void onStart() override;
  void onFrame() override;

  // Puts the body back on its anchor, standing.
  void backOnAnchor();

 private:
  vq::ObjectRef con;  // the child "tauchetdi", the body that moves
  vq::Vec3 home{0.0f};
};
