#pragma once
// The window's key gestures played as pointer gestures, so that a key takes the same
// road as a finger, and its focus notices handed to the world as the harness's are.
#include "harness/Script.h"
#include "platform/sdl/WindowInput.h"

namespace velquor {

void playKeyGestures(const vq::sdl::WindowRequests& asked, ScriptPlayer& gestures, vq::World& world);

}  // namespace velquor
