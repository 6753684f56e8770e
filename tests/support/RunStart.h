#pragma once
// Runs for tests of the character's mechanics, which do not need the start sequence: a run
// in progress at once, as the start sequence leaves it (speed 16) but at time scale 1. And
// for tests of the whole game: the frames of the real start, until it is over.
namespace vq {
class World;
}

namespace testsupport {

// Before the next frame's updates, as the character would have it at the end of the start.
void startRunNow(vq::World& world);
// After startRunWithoutMenu: 60 fps frames until the speed ramp has reached 16 and the
// camera rig follows the run (about 1.7 s); false when it never got there.
bool untilStarted(vq::World& world);

}  // namespace testsupport
