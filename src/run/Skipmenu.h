#pragma once
// A run started in-process as the play button starts it, without the loading screen and
// the camera's fly-in to the main menu: the intro train sets off and the chaser shows,
// 0.3 s later the camera flies in from the menu view, 0.5 s after that the character runs
// at speed 5; the end of the fly-in starts the run's sequence (the camera rig's
// playallgame), which ramps the speed to 16 and sets the time scale to 0.8 (0.6 on a first
// game). The tests of the run's mechanics, the benchmarks and the soak start their runs so:
// the 450 frames of the loading screen and the fly-in before the main menu would tie each
// of them to the menus' timing, which the menus' own tests check. The game's --skip-menu
// waits for the main menu instead and presses play there as a player does.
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
