#pragma once
// The camera rig of the run. So far the follow height that the character sets: 3 while
// running, 1 and 0 in the quiet tunnel.
#include "core/Component.h"

class Perencamera : public vq::ComponentOf<Perencamera>, public vq::LiveInstance<Perencamera> {
 public:
  float height = 3;

  // The flight camera: slow to follow the rise, and back to normal once at flight height;
  // and the flight effect of the long flight. They come with the camera rig.
  void GetItemFly() {}
  void DeleteIItemFly() {}
  void ShowEffcts(bool) {}
  // The start sequence of a run: the character on the start line, the chaser's approach,
  // the time scale and the speed ramp. Comes with the camera rig.
  void playallgame() {}
};
