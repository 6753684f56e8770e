/*
 * Walks the widgets of a canvas as placed on a given screen, clips each to the views around it,
 * and reports those that leave the screen or show too small a text as test failures.
 */
#include "support/PanelFit.h"

#include <gtest/gtest.h>

#include "core/Canvas.h"
#include "core/Widgets.h"

namespace testsupport {

int expectOnScreenAndReadable(vq::SceneObject& canvas, vq::Screen screen, float smallestFontPixels) {
  const vq::Vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  int seen = 0;
  auto onScreen = [&](vq::SceneObject& o, const vq::UiPlacement& p, const vq::ClipRect& clip) {
    const vq::ClipRect box = vq::intersect(vq::boundsOf(p), clip);
    if (box.min.x >= box.max.x || box.min.y >= box.max.y) return;  // scrolled out of its view
    // Counted before the checks, so a canvas with nothing showing passes them all and returns 0.
    ++seen;
    const auto where = [&] { return testing::Message() << o.name() << " at " << screen.width << "x" << screen.height; };
    // Half a pixel of slack on each side absorbs rounding in the placement.
    EXPECT_GE(box.min.x, -0.5f) << where();
    EXPECT_GE(box.min.y, -0.5f) << where();
    EXPECT_LE(box.max.x, size.x + 0.5f) << where();
    EXPECT_LE(box.max.y, size.y + 0.5f) << where();
    if (const vq::Label* label = o.get<vq::Label>()) {
      // Font size times scale is the height in pixels: 40 at scale 0.5 is 20, below the default
      // 24.
      EXPECT_GE(label->fontSize * p.scale(), smallestFontPixels) << where();
    }
  };
  vq::forEachWidget(canvas, canvas.get<vq::Canvas>()->placement(screen), vq::ClipRect{}, onScreen);
  return seen;
}

}  // namespace testsupport
