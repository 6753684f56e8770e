/*
 * Scrolls by shifting the content's local position; drags, gliding and the scrollbar all go
 * through moveContent, which applies the limits. Between beginDrag and endDrag, dragBy moves the
 * content at once and sums the pixels, and onLateFrame turns that sum into a speed, or glides on
 * the last speed, before it syncs the scrollbar. Bounds are measured again on each use, in screen
 * pixels.
 */
#include "core/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "core/Canvas.h"
#include "core/World.h"

namespace vq {

bool ScrollView::bounds(Bounds& out) const {
  const SceneObject* c = content.get();
  if (!c) return false;
  const Screen screen = world().input().screen;
  const ClipRect view = boundsOf(placementOf(object(), screen));
  const ClipRect inside = boundsOf(placementOf(*c, screen));
  out = {view.min, view.max, inside.min, inside.max};
  return true;
}

Vec2 ScrollView::normalizedPosition() const {
  Bounds b;
  if (!bounds(b)) return Vec2(0.0f);
  Vec2 n{0.0f};
  for (int a = 0; a < 2; ++a) {
    const float hidden = (b.contentMax[a] - b.contentMin[a]) - (b.viewMax[a] - b.viewMin[a]);
    // A view from 0 to 100 over content from -50 to 250 hides 200 pixels, and 50 of them lie
    // before the view: 0.25.
    if (hidden > 0.0f) n[a] = std::clamp((b.viewMin[a] - b.contentMin[a]) / hidden, 0.0f, 1.0f);
  }
  return n;
}

void ScrollView::setNormalizedPosition(Vec2 position) {
  Bounds b;
  if (!bounds(b)) return;
  Vec2 shift{0.0f};
  for (int a = 0; a < 2; ++a) {
    const float hidden = (b.contentMax[a] - b.contentMin[a]) - (b.viewMax[a] - b.viewMin[a]);
    if (hidden > 0.0f) shift[a] = (b.viewMin[a] - std::clamp(position[a], 0.0f, 1.0f) * hidden) - b.contentMin[a];
  }
  moveContent(shift);
}

void ScrollView::moveContent(Vec2 screenPixels) {
  Bounds b;
  if (!bounds(b)) return;
  SceneObject& c = *content.get();
  const bool scrolls[2] = {horizontal, vertical};
  Vec2 moved{0.0f};
  for (int a = 0; a < 2; ++a) {
    if (!scrolls[a]) continue;
    const float length = b.contentMax[a] - b.contentMin[a];
    const float viewLength = b.viewMax[a] - b.viewMin[a];
    float low = b.contentMin[a] + screenPixels[a];
    // The content always covers the view; content smaller than the view keeps to its start.
    low = length > viewLength ? std::clamp(low, b.viewMax[a] - length, b.viewMin[a]) : b.viewMin[a];
    moved[a] = low - b.contentMin[a];
    // The edge swallowed part of the move, so gliding stops on this axis; the tolerance absorbs
    // rounding.
    if (std::abs(moved[a] - screenPixels[a]) > 0.01f) velocity_[a] = 0.0f;
  }
  if (moved == Vec2(0.0f)) return;
  // Local positions are in the parent's reference pixels: 30 screen pixels at scale 1.5 are a move
  // of 20.
  const float scale = c.parent() ? placementOf(*c.parent(), world().input().screen).scale() : 1.0f;
  c.setLocalPosition(c.localPosition() + Vec3(moved / scale, 0.0f));
}

void ScrollView::beginDrag() {
  dragging_ = true;
  velocity_ = Vec2(0.0f);
  dragSinceFrame_ = Vec2(0.0f);
}

void ScrollView::dragBy(Vec2 screenPixels) {
  moveContent(screenPixels);
  dragSinceFrame_ += screenPixels;
}

void ScrollView::endDrag() {
  dragging_ = false;
}

void ScrollView::onLateFrame() {
  const float dt = world().time().unscaledDt();
  if (dt > 0.0f) {
    if (dragging_) {
      // Smooths the speed over several frames: at 0.02 s the new sample weighs 0.2, and from 0.1 s
      // on it replaces the old speed.
      velocity_ = glm::mix(velocity_, dragSinceFrame_ / dt, std::min(dt * 10.0f, 1.0f));
    } else if (inertia && glm::length(velocity_) > 1.0f) {
      // The power of dt makes the slowdown the same over a second at any frame rate.
      velocity_ *= std::pow(decelerationRate, dt);
      moveContent(velocity_ * dt);
    } else {
      velocity_ = Vec2(0.0f);
    }
  }
  dragSinceFrame_ = Vec2(0.0f);
  syncScrollbar();
}

void ScrollView::syncScrollbar() {
  Scrollbar* bar = scrollbar.get();
  if (!bar) return;
  // Someone else moved the scrollbar (a finger on it, or the game): the content follows.
  if (!dragging_ && bar->value != scrollbarValue_ && scrollbarValue_ >= 0.0f) {
    // Only the bar's axis is replaced, so the other keeps its place.
    Vec2 n = normalizedPosition();
    n[axis()] = bar->value;
    setNormalizedPosition(n);
    velocity_ = Vec2(0.0f);
  }
  Bounds b;
  if (bounds(b)) {
    const int a = axis();
    const float length = b.contentMax[a] - b.contentMin[a];
    bar->size = length > 0.0f ? std::clamp((b.viewMax[a] - b.viewMin[a]) / length, 0.0f, 1.0f) : 1.0f;
  }
  // Reads back where the content really is, so a value it could not follow is corrected.
  // Remembering it lets the next sync tell an outside change from this write.
  bar->value = normalizedPosition()[axis()];
  scrollbarValue_ = bar->value;
}

}  // namespace vq
