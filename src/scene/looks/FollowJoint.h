#pragma once
// Keeps its object on a joint of whichever character model shows: equipment that hangs on
// the player, not on one model, still sits on the back of the figure and leans with it.
#include <array>

#include "core/SceneObject.h"

class FollowJoint : public vq::ComponentOf<FollowJoint> {
 public:
  static constexpr int kModels = 4;
  // The same joint on each model; the first one shown is followed.
  std::array<vq::ObjectRef, kModels> joints;

  void onEnable() override { follow(); }
  void onLateFrame() override { follow(); }

 private:
  void follow();
};
