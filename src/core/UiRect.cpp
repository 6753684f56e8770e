/*
 * Lays out one child from its parent's finished placement, so a tree must be placed from the top
 * down.
 */
#include "core/UiRect.h"

#include <cmath>

#include "core/SceneObject.h"

namespace vq {

UiPlacement placeChild(const UiPlacement& parent, const SceneObject& child) {
  const UiRect* r = child.get<UiRect>();
  const Vec2 anchorMin = r ? r->anchorMin : Vec2(0.0f);
  const Vec2 anchorMax = r ? r->anchorMax : Vec2(1.0f);
  const Vec2 pivot = r ? r->pivot : Vec2(0.5f);
  const Vec2 extra = r ? r->size : Vec2(0.0f);

  const Vec2 span = parent.max - parent.min;
  const Vec2 low = parent.min + span * anchorMin;
  const Vec2 high = parent.min + span * anchorMax;
  // With a parent 200 wide, anchors 0 and 1 and an extra of -20 give 180; anchors that meet leave
  // just the extra.
  const Vec2 size = high - low + extra;
  const Vec3 moved = child.localPosition();
  const Vec2 origin = low + (high - low) * pivot + Vec2(moved.x, moved.y);

  // Only the turn about z matters on a flat canvas.
  const Vec3 xAxis = child.localRotation() * kRight;
  const float angle = std::atan2(xAxis.y, xAxis.x);
  const float c = std::cos(angle), s = std::sin(angle);
  const Vec3 scale = child.localScale();
  const glm::mat3 local(glm::vec3(c * scale.x, s * scale.x, 0.0f), glm::vec3(-s * scale.y, c * scale.y, 0.0f),
                        glm::vec3(origin, 1.0f));

  UiPlacement p;
  p.toScreen = parent.toScreen * local;
  // The rectangle is measured from the pivot, which the matrix puts at origin, so turning and
  // scaling happen around it.
  p.min = -pivot * size;
  p.max = (Vec2(1.0f) - pivot) * size;
  return p;
}

}  // namespace vq
