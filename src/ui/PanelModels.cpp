/*
 * Copies the panel's enabled state onto the models' object, if set.
 */
#include "ui/PanelModels.h"

void PanelModels::onEnable() {
  if (vq::SceneObject* o = models.get()) o->setActive(true);
}

void PanelModels::onDisable() {
  if (vq::SceneObject* o = models.get()) o->setActive(false);
}
