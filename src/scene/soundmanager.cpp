#include "ui/Soundmanager.h"
#include "core/Audio.h"
#include "core/SoundClips.h"
#include "core/World.h"
#include "scene/character.h"

void buildSoundmanager(vq::World& world) {
  vq::SceneObject& manager = world.create("Soundmanager");
  for (const vq::clips::Clip& clip : vq::clips::kAll) {
    vq::SceneObject& child = world.create(clip.name, &manager);
    auto& source = child.add<vq::AudioSource>();
    source.clip = clip.name;
    source.clipSeconds = clip.seconds;
    source.loop = clip.loops;
  }
  manager.add<Soundmanager>();
}
