#pragma once
// The trigger volume that travels with the character: it wakes coins and pick-ups that
// come into it, removes them once they leave it behind, and hides the obstacles the
// character has passed (the track builder shows them again when it lays their pattern
// anew). The live volume is world().instance<goodCPU>().
#include "core/Component.h"
#include "core/SceneObject.h"

class goodCPU : public vq::ComponentOf<goodCPU>, public vq::LiveInstance<goodCPU> {
 public:
  // Effects shown at a coin that comes in, in the middle, left and right lane.
  vq::ObjectRef bum, bumleft, bumright;

  void onTriggerEnter(vq::Collider& other) override;
  void onTriggerExit(vq::Collider& other) override;

  // Switches the volume's box collider on or off (the revive flow turns it off).
  void GetStartrotay(bool value);

 private:
  void wakeCoin(vq::SceneObject& coin);
  void hidePassedObstacle(vq::SceneObject& part);
};
