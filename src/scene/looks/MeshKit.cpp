/*
 * Builds models from mesh renderers, a new one for each shape, returned so that the caller can
 * adjust its material.
 */
#include "scene/looks/MeshKit.h"

#include "core/World.h"

vq::MeshRenderer& addShape(vq::SceneObject& object, vq::Shape shape, vq::Vec3 size, vq::Vec3 at, vq::Vec3 colour) {
  auto& r = object.add<vq::MeshRenderer>();
  r.shape = shape;
  r.size = size;
  r.offset = at;
  r.material.colour = colour;
  return r;
}

vq::MeshRenderer& addBlock(vq::SceneObject& object, vq::Vec3 from, vq::Vec3 to, vq::Vec3 colour) {
  // The corners may come in either order: x from 3 to 1 gives width 2, centred on 2.
  return addShape(object, vq::Shape::Box, glm::abs(to - from), (from + to) * 0.5f, colour);
}

vq::SceneObject& addJoint(vq::World& world, vq::SceneObject& parent, std::string_view name, vq::Vec3 at) {
  vq::SceneObject& joint = world.create(name, &parent);
  joint.setLocalPosition(at);
  return joint;
}
