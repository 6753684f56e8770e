/*
 * Switches the start scenery's objects through references, each checked by itself, so an empty one
 * does not stop the others.
 */
#include "track/mapitro.h"

#include "track/ShipMuvinginItro.h"

void mapitro::Muvingship() {
  if (vq::SceneObject* hidden = CSSidie.get()) hidden->setActive(false);
  if (vq::SceneObject* train = muvingship.get())
    if (auto* drive = train->get<ShipMuvinginItro>()) drive->setEnabled(true);
}

void mapitro::HidemapItro() {
  if (vq::SceneObject* scenery = mapitroativer.get()) scenery->setActive(false);
}
