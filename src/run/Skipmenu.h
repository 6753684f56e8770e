#pragma once
// `velquor --skip-menu`: a run starts as soon as the scene is ready, as the start sequence
// leaves it: the character running at speed 16 at time scale 1, gestures and double taps
// taken, the score counting from where the character stands.
#include "core/Component.h"

namespace vq {
class World;
}

// Call once the scene is built.
void startRunWithoutMenu(vq::World& world);

// Does it before the first frame, once the character has set itself up, and goes.
class Skipmenu : public vq::ComponentOf<Skipmenu> {
 public:
  void onStart() override;
};
