#pragma once
// The character's ground shadow: while a run is under way it lies under `playertaget`,
// on the roofs' height while the character is up high and on the ground otherwise.
#include "core/Component.h"
#include "core/SceneObject.h"

class shader : public vq::ComponentOf<shader> {
 public:
  vq::ObjectRef playertaget;

  void onFrame() override;
};
