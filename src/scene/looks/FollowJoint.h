#pragma once
// Keeps its object on a joint of the character's figure, however the equipment it dresses
// was hung: on the same joint of whichever model shows (for what hangs on the player,
// not on one model, so that it leans with the figure), or on the nearest ancestor of a
// name (for what is moved from model to model).
#include <array>
#include <string_view>

#include "core/SceneObject.h"

class FollowJoint : public vq::ComponentOf<FollowJoint> {
 public:
  static constexpr int kModels = 4;
  // The same joint on each model; the first one shown is followed.
  std::array<vq::ObjectRef, kModels> joints;
  // Or else the nearest ancestor of this name; without one the object stays where its
  // parent holds it.
  std::string_view ancestor;

  void onEnable() override { follow(); }
  void onLateFrame() override { follow(); }

 private:
  void follow();
};
