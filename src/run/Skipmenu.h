#pragma once
// `velquor --skip-menu`: a run starts as soon as the scene is ready, as the play button
// starts it but without the panels: the intro train sets off and the chaser shows, 0.3 s
// later the camera flies in from the menu view, 0.5 s after that the character runs at
// speed 5; the end of the fly-in starts the run's sequence (the camera rig's playallgame),
// which ramps the speed to 16 and sets the time scale to 0.8 (0.6 on a first game).
#include "core/Component.h"

namespace vq {
class World;
}

// Call once the scene is built.
void startRunWithoutMenu(vq::World& world);

// Starts the run before its first frame, once the character has set itself up, and goes
// once the run is on.
class Skipmenu : public vq::ComponentOf<Skipmenu> {
 public:
  // From the start to the fly-in, and from the fly-in to the run.
  static constexpr float kToFlyIn = 0.3f, kToRun = 0.5f;
  static constexpr float kStartSpeed = 5;

  void onStart() override;

 private:
  vq::Routine Playdelay();
};
