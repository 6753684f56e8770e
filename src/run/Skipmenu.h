#pragma once
// `velquor --skip-menu`: a run starts as soon as the scene is ready, as the play button
// starts it, without the loading screen and the camera's fly-in to the menu: the intro
// train sets off and the chaser shows, 0.3 s later the camera flies in from the menu view,
// 0.5 s after that the character runs at speed 5; the end of the fly-in starts the run's
// sequence (the camera rig's playallgame), which ramps the speed to 16 and sets the time
// scale to 0.8 (0.6 on a first game).
#include "core/Component.h"

namespace vq {
class World;
}

// Call once the scene is built.
void startRunWithoutMenu(vq::World& world);

// Ends the loading screen and presses play before its first frame, once the menus and the
// character have set themselves up, and goes.
class Skipmenu : public vq::ComponentOf<Skipmenu> {
 public:
  void onStart() override;
};
