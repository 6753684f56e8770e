/*
 * Turns boxes given by two corners, with heights above the ground, into meshes and colliders on an
 * owner or on new children of it. Size is the corners' difference; position is their midpoint,
 * lowered by originHeight in local(). addTrackBed lays a segment's ground from these calls.
 */
#include "scene/track_kit.h"

#include "core/Physics.h"
#include "core/TrackGeometry.h"
#include "core/World.h"
#include "scene/looks/MeshKit.h"

// `from` must hold the lower value on each axis, or the size turns negative. With originHeight
// 1.6, heights 0.35 to 2.9 centre on 1.625, so local y is 0.025.
void TrackParts::box(vq::Vec3 from, vq::Vec3 to, vq::Vec3 colour, vq::Shape shape) const {
  addShape(owner, shape, to - from, local((from + to) * 0.5f), colour);
}

void TrackParts::lamp(vq::Vec3 from, vq::Vec3 to, vq::Vec3 colour) const {
  auto& mesh = addShape(owner, vq::Shape::Box, to - from, local((from + to) * 0.5f), colour);
  mesh.material.emissive = colour;
  mesh.castsShadow = false;
}

vq::SceneObject& TrackParts::solid(std::string_view name, std::string_view tag, vq::Vec3 from, vq::Vec3 to,
                                   vq::Vec3 colour) const {
  vq::SceneObject& part = world.create(name, &owner);
  part.setTag(tag);
  part.setLocalPosition(local((from + to) * 0.5f));
  part.add<vq::BoxCollider>().setSize(to - from);
  // The child already stands at the box's centre, so the mesh takes no offset and coincides with
  // the collider.
  addShape(part, vq::Shape::Box, to - from, vq::Vec3(0.0f), colour);
  return part;
}

vq::SceneObject& TrackParts::trigger(std::string_view name, std::string_view tag, vq::Vec3 from, vq::Vec3 to) const {
  vq::SceneObject& zone = world.create(name, &owner);
  zone.setTag(tag);
  zone.setLocalPosition(local((from + to) * 0.5f));
  auto& volume = zone.add<vq::BoxCollider>();
  volume.setSize(to - from);
  volume.setTrigger(true);
  return zone;
}

vq::SceneObject& TrackParts::group(std::string_view name, vq::Vec3 at) const {
  vq::SceneObject& child = world.create(name, &owner);
  child.setLocalPosition(local(at));
  return child;
}

void addTrackBed(const TrackParts& parts, float length) {
  namespace colour = trackpalette;
  constexpr float kBedHalfWidth = 4.4f;
  constexpr float kVergeHalfWidth = 10.0f;
  constexpr float kSleeperSpacing = 2.0f;
  parts.box({-kBedHalfWidth, -0.3f, 0.0f}, {kBedHalfWidth, 0.0f, length}, colour::kGravel);
  parts.box({-kVergeHalfWidth, -0.32f, 0.0f}, {-kBedHalfWidth, -0.02f, length}, colour::kVerge);
  parts.box({kBedHalfWidth, -0.32f, 0.0f}, {kVergeHalfWidth, -0.02f, length}, colour::kVerge);

  vq::SceneObject& sleepers = parts.group("sleepers");
  // The group's origin lies at ground level whatever the parent's originHeight, hence 0 here.
  const TrackParts sleeperParts{parts.world, sleepers, 0.0f};
  // Length 40 gives 20 sleepers, the last at 38.4; a segment laid directly after starts its own at
  // 40.4, keeping the spacing.
  for (float z = 0.4f; z < length; z += kSleeperSpacing)
    sleeperParts.box({-4.0f, 0.0f, z}, {4.0f, 0.06f, z + 0.5f}, colour::kSleeper);

  vq::SceneObject& rails = parts.group("rails");
  const TrackParts railParts{parts.world, rails, 0.0f};
  for (const float lane : vq::track::kLaneCentres)
    for (const float side : {-0.72f, 0.72f})
      railParts.box({lane + side - 0.06f, 0.06f, 0.0f}, {lane + side + 0.06f, 0.2f, length}, colour::kRail);
}
