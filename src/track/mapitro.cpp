#include "track/mapitro.h"

void mapitro::Muvingship() {
  if (vq::SceneObject* hidden = CSSidie.get()) hidden->setActive(false);
}

void mapitro::HidemapItro() {
  if (vq::SceneObject* scenery = mapitroativer.get()) scenery->setActive(false);
}
