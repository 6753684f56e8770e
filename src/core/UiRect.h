#pragma once
// Where a widget sits: a rectangle anchored to its parent widget's rectangle (or to its
// canvas), measured in the canvas's reference pixels. The object's local position moves
// the pivot away from its anchored place; its local scale and its rotation about z size
// and turn the rectangle (and its children) around the pivot. An object under a canvas
// without a UiRect fills its parent.
#include <glm/mat3x3.hpp>

#include "core/Component.h"
#include "core/Math.h"

namespace vq {

class UiRect : public ComponentOf<UiRect> {
 public:
  Vec2 anchorMin{0.5f};  // fractions of the parent's rectangle, (0, 0) its bottom left
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};   // fraction of its own rectangle
  Vec2 size{100.0f};  // added to the span between the anchors (their distance is 0 when they meet)

  // Anchored at one point of the parent (the pivot there too), `size` pixels large.
  void anchorAt(Vec2 anchor, Vec2 pixels) {
    anchorMin = anchorMax = pivot = anchor;
    size = pixels;
  }
  // Fills the parent less `inset` pixels on every side.
  void stretch(float inset = 0.0f) {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    pivot = Vec2(0.5f);
    size = Vec2(-2.0f * inset);
  }
};

// A widget's rectangle as laid out on the screen this frame.
struct UiPlacement {
  glm::mat3 toScreen{1.0f};  // own reference pixels, origin at the pivot, to screen pixels
  Vec2 min{0.0f};            // own rectangle around the pivot, reference pixels
  Vec2 max{0.0f};

  Vec2 size() const { return max - min; }
  Vec2 toScreenPoint(Vec2 local) const { return Vec2(toScreen * glm::vec3(local, 1.0f)); }
  Vec2 toLocalPoint(Vec2 screen) const { return Vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f)); }
  bool contains(Vec2 screen) const {
    const Vec2 p = toLocalPoint(screen);
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  // Screen pixels per reference pixel along the widget's x axis.
  float scale() const { return glm::length(Vec2(toScreen[0])); }
};

// The child's placement inside its parent's.
UiPlacement placeChild(const UiPlacement& parent, const SceneObject& child);

}  // namespace vq
