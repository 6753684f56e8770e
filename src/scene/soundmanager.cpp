#include "ui/Soundmanager.h"
#include "core/Audio.h"
#include "core/World.h"
#include "scene/character.h"
#include "ui/DonDestroi.h"
#include "ui/Soundclips.h"

void buildSoundmanager(vq::World& world) {
  vq::SceneObject& manager = world.create("Soundmanager");
  for (const vq::Clip& clip : soundclips::kAll) world.create(clip.name, &manager).add<vq::AudioSource>().setClip(clip);
  manager.add<Soundmanager>();
  // The sounds are kept across loads of the scene.
  manager.add<DonDestroi>();
}
