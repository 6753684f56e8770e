/*
 * Removes other kept objects of its name, skipping itself, before marking its own object as kept.
 */
#include "ui/DonDestroi.h"

#include "core/World.h"

void DonDestroi::onCreate() {
  vq::SceneObject& self = object();
  vq::World& w = world();
  w.forEachObject([&](vq::SceneObject& other) {
    if (&other != &self && other.keptAcrossLoads() && other.name() == self.name()) w.destroy(other);
  });
  self.keepAcrossLoads();
}
