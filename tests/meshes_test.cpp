// The procedural shapes: closed, wound outwards (the renderer culls back faces), inside
// the unit cube, with normals that agree with their faces.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/gl/Meshes.h"

namespace {

using vq::gl::MeshData;

struct Named {
  const char* name;
  MeshData mesh;
};

TEST(Meshes, EveryShapeIsWoundOutwardsAndFitsTheUnitCube) {
  const Named shapes[] = {{"box", vq::gl::boxMesh()},       {"cylinder", vq::gl::cylinderMesh()},
                          {"sphere", vq::gl::sphereMesh()}, {"capsule", vq::gl::capsuleMesh(2.5f)},
                          {"wedge", vq::gl::wedgeMesh()},   {"coin", vq::gl::coinDiscMesh()}};
  for (const Named& s : shapes) {
    const MeshData& m = s.mesh;
    ASSERT_EQ(m.indices.size() % 3, 0u) << s.name;
    vq::Vec3 low(1e9f), high(-1e9f);
    for (const auto& v : m.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
    }
    EXPECT_NEAR(low.x, -0.5f, 1e-4f) << s.name;
    EXPECT_NEAR(high.y, 0.5f, 1e-4f) << s.name;
    EXPECT_NEAR(high.z, 0.5f, 2e-2f) << s.name;

    int inward = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const auto& a = m.vertices[m.indices[i]];
      const auto& b = m.vertices[m.indices[i + 1]];
      const auto& c = m.vertices[m.indices[i + 2]];
      const vq::Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      if (glm::length(face) < 1e-7f) continue;  // the poles of revolved shapes
      if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) inward++;
    }
    EXPECT_EQ(inward, 0) << s.name;
  }
}

TEST(Meshes, TheBoxIsClosed) {
  // Every edge of a closed mesh is shared by two triangles running it opposite ways.
  const MeshData m = vq::gl::boxMesh();
  std::map<std::pair<int, int>, int> edges;
  auto key = [&](uint16_t i) {
    const vq::Vec3 p = m.vertices[i].position * 2.0f;
    return static_cast<int>(p.x + 1) * 9 + static_cast<int>(p.y + 1) * 3 + static_cast<int>(p.z + 1);
  };
  for (size_t i = 0; i < m.indices.size(); i += 3)
    for (int e = 0; e < 3; ++e) edges[{key(m.indices[i + e]), key(m.indices[i + (e + 1) % 3])}]++;
  for (const auto& [edge, count] : edges) EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
}

TEST(Meshes, CapsuleCapsStayRoundOnceScaled) {
  // Scaled to 1 wide and 3 tall, the cap is half the width high.
  const MeshData m = vq::gl::capsuleMesh(3.0f);
  float capTop = -1.0f;
  for (const auto& v : m.vertices)
    if (std::abs(v.position.x) > 0.4999f || std::abs(v.position.z) > 0.4999f) capTop = std::max(capTop, v.position.y);
  EXPECT_NEAR((0.5f - capTop) * 3.0f, 0.5f, 1e-3f);
}

}  // namespace
