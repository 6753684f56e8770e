#pragma once
// 3D models that belong to a panel (the new-best screen's sign): shown while the panel
// shows, hidden while it does not. Added to the panel once it is hidden.
#include "core/Component.h"
#include "core/SceneObject.h"

class PanelModels : public vq::ComponentOf<PanelModels> {
 public:
  vq::ObjectRef models;

  void onEnable() override;
  void onDisable() override;
};
