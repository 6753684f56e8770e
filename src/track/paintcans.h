#pragma once
// A volume that sprays (shows `PHUN`) while an object named "pain" is inside it.
#include "core/Component.h"
#include "core/SceneObject.h"

class paintcans : public vq::ComponentOf<paintcans> {
 public:
  vq::ObjectRef PHUN;

  void onTriggerEnter(vq::Collider& other) override;
  void onTriggerExit(vq::Collider& other) override;

 private:
  void spray(const vq::Collider& other, bool on);
};
