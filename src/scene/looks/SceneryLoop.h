#pragma once
// Keeps a row of scenery slots (the children of its object, each `slotLength` long along
// z, laid end to end from the object's origin) around the player: a slot that falls
// `behind` units behind the player jumps to the front of the row. The player is the
// active object named "player".
#include "core/SceneObject.h"

class SceneryLoop : public vq::ComponentOf<SceneryLoop> {
 public:
  static constexpr const char* kPlayer = "player";

  float slotLength = 40.0f;
  float behind = 30.0f;

  void onLateFrame() override;

 private:
  vq::ObjectRef player_;
};
