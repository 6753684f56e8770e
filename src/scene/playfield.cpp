#include "core/Physics.h"
#include "core/World.h"
#include "run/Tags.h"
#include "scene/TrackFollower.h"
#include "scene/character.h"

namespace {
// 20 long: Bullet keeps its precision on boxes of 2 to 20 m.
constexpr float kLength = 20.0f;

vq::SceneObject& followingBox(vq::World& world, const char* name, vq::Vec3 centre, vq::Vec3 size) {
  vq::SceneObject& o = world.create(name);
  o.setPosition(centre);
  o.add<vq::BoxCollider>().setSize(size);
  o.add<TrackFollower>();
  return o;
}
}  // namespace

void buildPlayfield(vq::World& world) {
  // The ground under the three lanes. A "wall" surface: standing on it allows a jump.
  followingBox(world, "ground", {0, -0.5f, 0}, {12, 1, kLength}).setTag(tags::kWall);
  // Beyond the outer lanes: the character's side stops at x ±3.5.
  followingBox(world, "Rightcheck", {4.0f, 5.5f, 0}, {1, 12, kLength});
  followingBox(world, "LeftCheck", {-4.0f, 5.5f, 0}, {1, 12, kLength});
}
