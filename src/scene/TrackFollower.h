#pragma once
// Keeps its object level with the character along the track (same z) at every physics
// step: the ground under the lanes and the side walls go wherever the run goes.
#include "core/Component.h"

class TrackFollower : public vq::ComponentOf<TrackFollower> {
 public:
  void onPhysicsStep() override;
};
