#include "scene/track.h"

#include "core/World.h"
#include "track/Makesupway.h"

void buildTrack(vq::World& world) {
  // At the origin, facing down the track: start patterns are measured from here and every
  // obstacle takes this rotation.
  auto& builder = world.create("Makesupway").add<Makesupway>();
  addObstacleTemplates(world, builder);
  addScenery(world, builder);
  addTutorialStretch(world, builder);
  addCoinTemplates(world, builder);
  addIntroScenery(world, builder);
}
