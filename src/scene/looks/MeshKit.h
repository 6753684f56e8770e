#pragma once
// The mesh kit: procedural shapes put together into models. A model is a tree of objects
// (joints that move or turn together), each carrying any number of coloured shapes.
//
//   vq::SceneObject& lamp = addJoint(world, parent, "lamp", {3.5f, 0.0f, 20.0f});
//   addShape(lamp, vq::Shape::Cylinder, {0.15f, 4.0f, 0.15f}, {0.0f, 2.0f, 0.0f}, kSteel);
//   addShape(lamp, vq::Shape::Box, {0.5f, 0.2f, 0.3f}, {0.0f, 4.1f, 0.0f}, kLampGlass).material.emissive = kGlow;
#include <string_view>

#include "core/Math.h"
#include "core/MeshRenderer.h"

namespace vq {
class SceneObject;
class World;
}  // namespace vq

// A shape on the object, `size` large, centred at `at` in the object's frame.
vq::MeshRenderer& addShape(vq::SceneObject& object, vq::Shape shape, vq::Vec3 size, vq::Vec3 at, vq::Vec3 colour);
// A box from one corner to the other, in the object's frame.
vq::MeshRenderer& addBlock(vq::SceneObject& object, vq::Vec3 from, vq::Vec3 to, vq::Vec3 colour);
// An empty child at `at` in the parent's frame, to hang shapes and further joints on.
vq::SceneObject& addJoint(vq::World& world, vq::SceneObject& parent, std::string_view name, vq::Vec3 at);
