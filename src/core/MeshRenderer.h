#pragma once
// What an object looks like: one of the procedural shapes, sized and coloured. The
// renderer draws every active one; without a renderer it is plain data.
#include "core/Component.h"
#include "core/Math.h"

namespace vq {

enum class Shape { Box, Cylinder, Sphere, Capsule, Wedge, CoinDisc };

struct Material {
  Vec3 colour{1.0f};
  Vec3 emissive{0.0f};
  bool vertexColour = false;
};

class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  Shape shape = Shape::Box;
  Vec3 size{1.0f};    // extent along the object's own axes, before its scale
  Vec3 offset{0.0f};  // centre relative to the object
  Material material;
  bool castsShadow = true;
};

}  // namespace vq
