#include "ui/BackKey.h"

#include "core/Button.h"
#include "core/World.h"

void BackKey::onFrame() {
  if (!world().input().keys.back) return;
  if (vq::SceneObject* o = world().find(kPauseButton))
    if (vq::Button* b = o->get<vq::Button>(); b && b->isActiveAndEnabled()) b->click();
}
