#pragma once
// The root of a tree of widgets drawn over the 3D view. Layout is in reference pixels,
// scaled so that the reference size fits inside the screen; widgets anchored to the
// edges follow the edges when the screen changes shape. Children draw over their parent
// and later siblings over earlier ones.
//
// The canvas also turns the pointer into widget events every frame: a press and a lift
// on the same button click it (the button looks pressed while the finger is on it); a
// press on a scrollbar or an interactable slider drags it; a press inside a scroll view
// that moves further than kDragThreshold drags its content (and no button underneath is
// clicked). A press goes to the top canvas with a widget under it, and marks the pointer
// `onWidget`, so that the game does not read the gesture as its own.
#include "core/Button.h"
#include "core/Component.h"
#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/UiRect.h"

namespace vq {

class ScrollView;

// A screen-space rectangle that clips what is drawn and hit, in screen pixels.
struct ClipRect {
  Vec2 min{-1e9f};
  Vec2 max{1e9f};
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr float kDragThreshold = 10.0f;  // screen pixels

  Vec2 referenceSize{1080.0f, 1920.0f};
  int sortOrder = 0;  // higher canvases draw over lower ones

  float scale(Screen screen) const;
  // The canvas's own rectangle: the whole screen.
  UiPlacement placement(Screen screen) const;

  void onFrame() override;
  void onDisable() override;

 private:
  enum class Drag { None, Scrollbar, Slider, ScrollView };
  void press(Vec2 at, Screen screen);
  void move(Vec2 at, Screen screen);
  void lift(Vec2 at, Screen screen);
  void setBarValue(Vec2 at, Screen screen);
  void releaseButton();
  // The top widget under the pointer that takes it, or null.
  SceneObject* widgetAt(Vec2 at, Screen screen);
  // A widget of a canvas drawn over this one is under the pointer.
  bool coveredAt(Vec2 at, Screen screen);
  static bool onButton(const Button& button, Vec2 at, Screen screen);

  Ref<Button> pressed_;
  ObjectRef dragged_;
  Drag drag_ = Drag::None;
  bool dragging_ = false;
  Vec2 pressedAt_{0.0f};
  Vec2 lastAt_{0.0f};
};

// The canvas an object is drawn on, or null.
Canvas* canvasOf(const SceneObject& object);
// Where a widget is on the screen now; the whole screen for an object on no canvas.
UiPlacement placementOf(const SceneObject& object, Screen screen);
// The clip in force for a widget: the scroll views around it.
ClipRect clipOf(const SceneObject& object, Screen screen);
// The screen-aligned box around a placement.
ClipRect boundsOf(const UiPlacement& p);
ClipRect intersect(const ClipRect& a, const ClipRect& b);
bool clipsChildren(const SceneObject& object);

// Calls f(object, placement, clip) for the object and every active widget under it,
// parents before children, in drawing order.
template <class F>
void forEachWidget(SceneObject& object, const UiPlacement& placement, ClipRect clip, F& f) {
  f(object, placement, clip);
  if (clipsChildren(object)) clip = intersect(clip, boundsOf(placement));
  for (SceneObject* child : object.children())
    if (child->activeSelf()) forEachWidget(*child, placeChild(placement, *child), clip, f);
}

}  // namespace vq
