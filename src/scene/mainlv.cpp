#include "scene/mainlv.h"

#include "core/World.h"
#include "progress/managerdata.h"
#include "scene/character.h"
#include "scene/looks/Looks.h"
#include "scene/track.h"
#include "ui/UImanager.h"

void addScenes(vq::World& world) { world.addScene("mainlv", buildMainlv); }

void buildMainlv(vq::World& world) {
  // The store comes first: everything else reads progress while it starts.
  world.create("managerdata").add<managerdata>();
  world.create("UImanager").add<UImanager>();
  buildCharacter(world);
  buildTrackLook(world);
  buildTrack(world);
}
