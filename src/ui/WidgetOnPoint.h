#pragma once
// A widget that stands over a point of the 3D scene where the main camera sees it (the
// best score on its sign in the scene), its label hidden while the point is behind the
// camera. The widget's rectangle is anchored at its parent's bottom left corner.
#include "core/Component.h"
#include "core/SceneObject.h"

class WidgetOnPoint : public vq::ComponentOf<WidgetOnPoint> {
 public:
  vq::ObjectRef point;

  void onLateFrame() override;
};
