#pragma once
// A stand-in that hides its object for good once the scene holds an object of the given
// name (the real thing it stood in for).
#include <string>

#include "core/SceneObject.h"

class GivesWayTo : public vq::ComponentOf<GivesWayTo> {
 public:
  std::string name;

  void onLateFrame() override;
};
