#pragma once
// A scroll view: a viewport (its own rectangle, which clips what is inside) through which
// the finger drags a larger content object, within the content's edges, gliding on after
// a flick. A scrollbar, if linked, follows the position along the scrolling axis, and
// moving the scrollbar (a finger or the game) moves the content.
#include "core/Component.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"

namespace vq {

class ScrollView : public ComponentOf<ScrollView> {
 public:
  ObjectRef content;  // a descendant with a UiRect
  bool horizontal = true;
  bool vertical = false;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the gliding speed left after one second
  Ref<Scrollbar> scrollbar;

  // 0 at the content's left (bottom) edge, 1 at its right (top) edge; 0 when it fits.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 position);

  // The canvas's drag, in screen pixels.
  void beginDrag();
  void dragBy(Vec2 screenPixels);
  void endDrag();
  bool isDragging() const { return dragging_; }
  Vec2 velocity() const { return velocity_; }

  void onLateFrame() override;

 private:
  struct Bounds {
    Vec2 viewMin, viewMax, contentMin, contentMax;  // screen pixels
  };
  bool bounds(Bounds& out) const;
  // Moves the content by screen pixels along the scrolling axes, kept inside its edges.
  void moveContent(Vec2 screenPixels);
  void syncScrollbar();
  int axis() const { return horizontal ? 0 : 1; }

  Vec2 velocity_{0.0f};  // screen pixels per second
  Vec2 dragSinceFrame_{0.0f};
  bool dragging_ = false;
  float scrollbarValue_ = -1.0f;  // what this view last wrote to the scrollbar
};

}  // namespace vq
