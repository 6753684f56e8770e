#pragma once
// Keeps its object level with the character, in height and along the track, while a run
// is on; its x stays.
#include "core/Component.h"
#include "core/SceneObject.h"

class checkposisonplayer : public vq::ComponentOf<checkposisonplayer> {
 public:
  vq::ObjectRef taget;  // the character (set in the scene)

  void onLateFrame() override;
};
