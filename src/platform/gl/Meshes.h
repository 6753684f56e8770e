#pragma once
// The procedural shapes as triangle meshes, each filling the unit cube around the origin
// (so that a MeshRenderer's size scales it to its extent). Cylinders and capsules stand
// along y; the coin disc faces along z; the wedge rises towards +z.
#include <cstdint>
#include <vector>

#include "core/Math.h"

namespace vq::gl {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  float shade;  // baked light from below (0.6) to the top (1), used by vertex-coloured materials
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

MeshData boxMesh();
MeshData cylinderMesh(int segments = 16);
MeshData sphereMesh(int segments = 16, int rings = 10);
// A capsule `heightOverWidth` times as tall as it is wide (at least 1) once scaled, so
// its end caps stay round.
MeshData capsuleMesh(float heightOverWidth, int segments = 16);
MeshData wedgeMesh();
MeshData coinDiscMesh(int segments = 20);

}  // namespace vq::gl
