/*
 * Each late frame projects the point to screen pixels through the main camera and moves the widget
 * there in its parent's units. Without a point, camera or parent the widget keeps its last place.
 */
#include "ui/WidgetOnPoint.h"

#include "core/Camera.h"
#include "core/Canvas.h"
#include "core/Widgets.h"
#include "core/World.h"

void WidgetOnPoint::onLateFrame() {
  vq::World& w = world();
  const vq::SceneObject* target = point.get();
  const vq::SceneObject* eye = w.findWithTag("MainCamera");
  const vq::Camera* camera = eye ? eye->get<vq::Camera>() : nullptr;
  vq::SceneObject* parent = object().parent();
  if (!target || !camera || !parent) return;
  const vq::Screen screen = w.input().screen;
  const vq::Vec3 seen = camera->worldToScreen(target->position(), screen);
  if (vq::Label* label = object().get<vq::Label>()) label->setEnabled(seen.z > 0.0f);
  const vq::UiPlacement around = vq::placementOf(*parent, screen);
  // Taking off min measures the place from the parent's corner, where the widget is anchored.
  const vq::Vec2 at = around.toLocalPoint(vq::Vec2(seen.x, seen.y)) - around.min;
  object().setLocalPosition(vq::Vec3(at, 0.0f));
}
