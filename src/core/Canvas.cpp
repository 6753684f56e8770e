/*
 * Lays widgets out from the canvas down the tree and turns the pointer into clicks, bar values and
 * scroll drags. Each frame runs press, move and lift in that order, so a tap that starts and ends
 * within one frame still clicks. A press records its targets in pressed_, dragged_ and drag_; move
 * and lift work on those and not on whatever widget is under the pointer by then, and lift clears
 * them. Placements are worked out from the tree at each query and not kept.
 */
#include "core/Canvas.h"

#include <algorithm>

#include "core/ScrollView.h"
#include "core/Widgets.h"
#include "core/World.h"

namespace vq {

float Canvas::scale(Screen screen) const {
  const float sx = static_cast<float>(screen.width) / std::max(referenceSize.x, 1.0f);
  const float sy = static_cast<float>(screen.height) / std::max(referenceSize.y, 1.0f);
  // The smaller ratio lets the whole reference size fit: 1080 x 1920 on a 1080 x 2400 screen gives
  // min(1, 1.25) = 1. The floor keeps the scale above zero, as placement() divides by it.
  return std::max(std::min(sx, sy), 1e-3f);
}

UiPlacement Canvas::placement(Screen screen) const {
  const float s = scale(screen);
  UiPlacement p;
  p.toScreen = glm::mat3(glm::vec3(s, 0.0f, 0.0f), glm::vec3(0.0f, s, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  p.max = Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / s;
  return p;
}

Canvas* canvasOf(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->get<Canvas>()) return c;
  return nullptr;
}

UiPlacement placementOf(const SceneObject& object, Screen screen) {
  // The recursion up the parents ends at the nearest canvas, so a canvas nested in another starts
  // again from the whole screen.
  if (Canvas* c = object.get<Canvas>()) return c->placement(screen);
  const SceneObject* parent = object.parent();
  if (!parent || !canvasOf(*parent)) {
    UiPlacement whole;
    whole.max = Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
    return whole;
  }
  return placeChild(placementOf(*parent, screen), object);
}

ClipRect boundsOf(const UiPlacement& p) {
  // Starts inside out, so the first corner sets both ends. All four corners count because under a
  // rotation min and max need not stay the extremes.
  ClipRect box{Vec2(1e9f), Vec2(-1e9f)};
  for (Vec2 corner : {p.min, Vec2(p.max.x, p.min.y), p.max, Vec2(p.min.x, p.max.y)}) {
    const Vec2 s = p.toScreenPoint(corner);
    box.min = glm::min(box.min, s);
    box.max = glm::max(box.max, s);
  }
  return box;
}

ClipRect intersect(const ClipRect& a, const ClipRect& b) {
  // Rectangles that do not meet give min > max on some axis, and contains() then rejects every
  // point, so an empty clip needs no case of its own.
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

bool clipsChildren(const SceneObject& object) {
  const ScrollView* v = object.get<ScrollView>();
  return v && v->enabled();
}

ClipRect clipOf(const SceneObject& object, Screen screen) {
  ClipRect clip;
  // Starts at the parent because a scroll view clips what is inside it, not itself.
  for (const SceneObject* o = object.parent(); o && canvasOf(*o); o = o->parent())
    if (clipsChildren(*o)) clip = intersect(clip, boundsOf(placementOf(*o, screen)));
  return clip;
}

namespace {
bool takesPointer(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) return true;
    // A button counts even while it is not interactable and so still covers what lies beneath; a
    // slider in that state lets the pointer through.
    if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Scrollbar*>(c.get()) ||
        dynamic_cast<const ScrollView*>(c.get()))
      return true;
    if (auto* slider = dynamic_cast<const Slider*>(c.get()); slider && slider->interactable) return true;
  }
  return false;
}
}  // namespace

void Canvas::onFrame() {
  const Input& input = world().input();
  const Pointer& pointer = input.pointer;
  if (pointer.wentDown) press(pointer.position, input.screen);
  // Runs on the release too, so the last stretch of a drag is applied before lift() ends it.
  if (pointer.held || pointer.released) move(pointer.position, input.screen);
  if (pointer.released) lift(pointer.position, input.screen);
}

void Canvas::onDisable() {
  // Drops the gesture without a click; press() also calls this to start clean.
  releaseButton();
  if (auto* view = dragged_ ? dragged_->get<ScrollView>() : nullptr) view->endDrag();
  dragged_ = {};
  drag_ = Drag::None;
}

SceneObject* Canvas::widgetAt(Vec2 at, Screen screen) {
  // The last widget drawn under the pointer is the one on top.
  SceneObject* top = nullptr;
  auto find = [&](SceneObject& o, const UiPlacement& p, const ClipRect& clip) {
    if (clip.contains(at) && p.contains(at) && takesPointer(o)) top = &o;
  };
  forEachWidget(object(), placement(screen), ClipRect{}, find);
  return top;
}

bool Canvas::coveredAt(Vec2 at, Screen screen) {
  // Canvases draw by sort order, then in creation order.
  bool covered = false, later = false;
  world().forEachObject([&](SceneObject& o) {
    if (&o == &object()) {
      // From here on the walk meets canvases that come after this one, which at an equal sort
      // order count as drawn above it.
      later = true;
      return;
    }
    Canvas* other = covered ? nullptr : o.get<Canvas>();
    if (!other || !other->isActiveAndEnabled()) return;
    const bool above = other->sortOrder > sortOrder || (other->sortOrder == sortOrder && later);
    if (above && other->widgetAt(at, screen)) covered = true;
  });
  return covered;
}

void Canvas::press(Vec2 at, Screen screen) {
  onDisable();
  SceneObject* top = widgetAt(at, screen);
  // A panel on a canvas drawn over this one takes the press.
  if (!top || coveredAt(at, screen)) return;
  world().input().pointer.onWidget = true;

  // The press goes to the nearest button and the nearest draggable widget around it.
  for (SceneObject* o = top; o && o != &object(); o = o->parent()) {
    Button* button = o->get<Button>();
    // A button inside a scroll view is recorded along with the view, and move() decides between
    // them. A button further out than the draggable widget is not pressed.
    if (!pressed_ && button && button->isActiveAndEnabled() && drag_ == Drag::None) pressed_ = button;
    if (drag_ != Drag::None) continue;
    if (auto* bar = o->get<Scrollbar>(); bar && bar->enabled() && bar->interactable)
      drag_ = Drag::Scrollbar;
    else if (auto* slider = o->get<Slider>(); slider && slider->enabled() && slider->interactable)
      drag_ = Drag::Slider;
    else if (auto* view = o->get<ScrollView>(); view && view->enabled())
      drag_ = Drag::ScrollView;
    if (drag_ != Drag::None) dragged_ = o;
  }
  if (Button* b = pressed_.get()) b->setPressed(true);
  pressedAt_ = lastAt_ = at;
  dragging_ = false;
  // A bar or slider jumps to the finger at once; a scroll view waits for the threshold in move().
  if (drag_ == Drag::Scrollbar || drag_ == Drag::Slider) setBarValue(at, screen);
}

void Canvas::move(Vec2 at, Screen screen) {
  // As on a phone, a held button looks pressed only while the finger is on it.
  if (Button* b = pressed_.get()) b->setPressed(onButton(*b, at, screen));
  SceneObject* o = dragged_.get();
  if (!o) return;
  if (drag_ == Drag::ScrollView) {
    auto* view = o->get<ScrollView>();
    if (!dragging_ && glm::length(at - pressedAt_) > kDragThreshold) {
      dragging_ = true;
      // Forgetting the button here is what stops the lift from clicking it after a scroll.
      releaseButton();
      view->beginDrag();
    }
    // Passes on just the latest step, so the content does not jump by the threshold: a finger at
    // 0, 6, then 12 starts the drag at 12 and scrolls by 6.
    if (dragging_) view->dragBy(at - lastAt_);
  } else if (at != lastAt_) {
    setBarValue(at, screen);
  }
  lastAt_ = at;
}

void Canvas::lift(Vec2 at, Screen screen) {
  Button* button = pressed_.get();
  // Must be tested before releaseButton() clears the pressed look and the reference.
  const bool inside = button && onButton(*button, at, screen);
  releaseButton();
  if (auto* view = dragged_ ? dragged_->get<ScrollView>() : nullptr) view->endDrag();
  dragged_ = {};
  drag_ = Drag::None;
  // The click comes last, with the gesture already cleared, because its listeners can run game
  // code that disables this canvas or changes its widgets.
  if (inside) button->click();
}

bool Canvas::onButton(const Button& button, Vec2 at, Screen screen) {
  // The clip test keeps the part of a button that is scrolled out of view from taking the lift.
  return placementOf(button.object(), screen).contains(at) && clipOf(button.object(), screen).contains(at);
}

void Canvas::releaseButton() {
  if (Button* b = pressed_.get()) b->setPressed(false);
  pressed_ = {};
}

void Canvas::setBarValue(Vec2 at, Screen screen) {
  SceneObject& o = *dragged_.get();
  const UiPlacement p = placementOf(o, screen);
  const Vec2 local = p.toLocalPoint(at);
  if (drag_ == Drag::Slider) {
    auto* slider = o.get<Slider>();
    // A finger a quarter of the way along a slider from 10 to 20 gives f = 0.25 and the value
    // 12.5; past either end it stays at the limit.
    const float f = std::clamp((local.x - p.min.x) / std::max(p.size().x, 1.0f), 0.0f, 1.0f);
    slider->value = slider->minValue + f * (slider->maxValue - slider->minValue);
    return;
  }
  auto* bar = o.get<Scrollbar>();
  const int axis = bar->vertical ? 1 : 0;
  const float length = std::max(p.size()[axis], 1.0f);
  const float handle = length * std::clamp(bar->size, 0.0f, 1.0f);
  // The handle's centre goes to the finger.
  const float free = length - handle;
  // With length 200 and size 0.25 the handle is 50 and 150 is free, so a finger 100 along gives
  // (100 - 25) / 150 = 0.5. A handle that fills the bar leaves nothing to divide by, and the value
  // is 0.
  bar->value = free > 0.0f ? std::clamp((local[axis] - p.min[axis] - handle / 2) / free, 0.0f, 1.0f) : 0.0f;
}

}  // namespace vq
