#pragma once
// A panel fits a screen: every widget of a canvas that shows (within the scroll views
// around it) lies on the screen, and every label is at least so many pixels high there.
#include "core/Input.h"

namespace vq {
class SceneObject;
}

namespace testsupport {

// Checks the canvas object's widgets; returns how many showed.
int expectOnScreenAndReadable(vq::SceneObject& canvas, vq::Screen screen, float smallestFontPixels = 24.0f);

}  // namespace testsupport
