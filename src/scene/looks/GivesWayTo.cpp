/*
 * Looks the name up late each frame; a match deactivates the object.
 */
#include "scene/looks/GivesWayTo.h"

#include "core/World.h"

void GivesWayTo::onLateFrame() {
  if (world().find(name)) object().setActive(false);
}
