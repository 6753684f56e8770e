/*
 * Generates the unit shapes on the CPU as vertex and index lists, without touching GL. Flat faces
 * come from quad and triangle, round ones from revolve and cap, and these all append through add,
 * which bakes the shade from a vertex's height. Indices are 16 bits wide and count from the mesh's
 * first vertex, so a single mesh has to stay within 65536 vertices.
 */
#include "platform/gl/Meshes.h"

#include <algorithm>
#include <cmath>

namespace vq::gl {

namespace {
constexpr float kPi = 3.14159265358979f;

float shadeAt(float y) {
  return 0.6f + 0.4f * std::clamp(y + 0.5f, 0.0f, 1.0f);
}

void add(MeshData& m, Vec3 p, Vec3 n) {
  m.vertices.push_back({p, n, shadeAt(p.y)});
}

// Triangles are wound so that (b - a) x (c - a) points out of the shape.
void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  // The corners go round the edge, so the two triangles share the diagonal from a to c. Each face
  // gets its own four vertices, which keeps its normal flat up to the edge.
  const auto base = static_cast<uint16_t>(m.vertices.size());
  add(m, a, n);
  add(m, b, n);
  add(m, c, n);
  add(m, d, n);
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<uint16_t>(base + i));
}

void triangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
  const auto base = static_cast<uint16_t>(m.vertices.size());
  add(m, a, n);
  add(m, b, n);
  add(m, c, n);
  for (uint16_t i : {0, 1, 2}) m.indices.push_back(static_cast<uint16_t>(base + i));
}

// A surface of revolution about y from a profile of (radius, y, normal radius, normal y)
// points, bottom to top.
struct ProfilePoint {
  float radius, y, nr, ny;
};
// Makes one ring of vertices per profile point and joins neighbouring rings with quads. The last
// column repeats the first at the full turn, so no quad has to wrap round. Two points and 16
// segments give 2 * 17 = 34 vertices and 96 indices.
MeshData revolve(const std::vector<ProfilePoint>& profile, int segments) {
  MeshData m;
  const int rings = static_cast<int>(profile.size());
  for (int r = 0; r < rings; ++r) {
    const ProfilePoint& p = profile[static_cast<size_t>(r)];
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), sn = std::sin(a);
      add(m, {p.radius * c, p.y, p.radius * sn}, glm::normalize(Vec3(p.nr * c, p.ny, p.nr * sn)));
    }
  }
  const int row = segments + 1;
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // i is on the lower ring and j on the next one. With 16 segments a row is 17 long, so r = 1,
      // s = 2 gives i0 = 19, i1 = 20, j0 = 36, j1 = 37. The winding faces outwards only while the
      // profile runs in the stated direction.
      const auto i0 = static_cast<uint16_t>(r * row + s), i1 = static_cast<uint16_t>(i0 + 1);
      const auto j0 = static_cast<uint16_t>(i0 + row), j1 = static_cast<uint16_t>(j0 + 1);
      for (uint16_t i : {i0, j0, i1, i1, j0, j1}) m.indices.push_back(i);
    }
  return m;
}

// A flat cap of a revolved shape at height y.
void cap(MeshData& m, float radius, float y, int segments, bool top) {
  const Vec3 n{0.0f, top ? 1.0f : -1.0f, 0.0f};
  // The centre comes first and the rim follows it, so rim point s is centre + 1 + s.
  const auto centre = static_cast<uint16_t>(m.vertices.size());
  add(m, {0.0f, y, 0.0f}, n);
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    add(m, {radius * std::cos(a), y, radius * std::sin(a)}, n);
  }
  for (int s = 0; s < segments; ++s) {
    const auto a = static_cast<uint16_t>(centre + 1 + s), b = static_cast<uint16_t>(a + 1);
    if (top) {
      // Angles run from +x towards +z, so going from b back to a faces up; the bottom takes the
      // opposite order.
      for (uint16_t i : {centre, b, a}) m.indices.push_back(i);
    } else {
      for (uint16_t i : {centre, a, b}) m.indices.push_back(i);
    }
  }
}
}  // namespace

// The faces share no corners: 24 vertices rather than 8, since each corner needs three different
// normals.
MeshData boxMesh() {
  MeshData m;
  const float h = 0.5f;
  quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // back (-z)
  quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // front (+z)
  quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
  quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // right
  quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // top
  quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
  return m;
}

// revolve makes only the open wall. The caps repeat the rim with vertical normals, which keeps the
// edge sharp.
MeshData cylinderMesh(int segments) {
  MeshData m = revolve({{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, segments);
  cap(m, 0.5f, 0.5f, segments, true);
  cap(m, 0.5f, -0.5f, segments, false);
  return m;
}

MeshData sphereMesh(int segments, int rings) {
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    // Runs from the bottom pole (-90 degrees) to the top one; 10 rings are steps of 18 degrees. At
    // the poles the radius shrinks to about zero, so half the triangles there have no area.
    const float a = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
  }
  return revolve(profile, segments);
}

MeshData capsuleMesh(float heightOverWidth, int segments) {
  // In the unit mesh the caps are squashed by the ratio, so that the scaled caps are round.
  const float capHeight = 0.5f / std::max(heightOverWidth, 1.0f);
  const int capRings = 5;
  std::vector<ProfilePoint> profile;
  // The lower cap, from the pole to its widest ring. For a ratio of 2, capHeight is 0.25: scaled
  // to 1 wide and 2 tall, the cap is 0.5 high, the same as its radius.
  for (int r = 0; r <= capRings; ++r) {
    const float a = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / capRings;
    profile.push_back({0.5f * std::cos(a), -0.5f + capHeight + capHeight * std::sin(a), std::cos(a), std::sin(a)});
  }
  // The upper cap starts at full radius again, and revolve joins the two wide rings into the
  // straight wall. At a ratio of 1 those rings coincide and the shape is a sphere.
  for (int r = 0; r <= capRings; ++r) {
    const float a = (kPi / 2) * static_cast<float>(r) / capRings;
    profile.push_back({0.5f * std::cos(a), 0.5f - capHeight + capHeight * std::sin(a), std::cos(a), std::sin(a)});
  }
  return revolve(profile, segments);
}

MeshData wedgeMesh() {
  MeshData m;
  const float h = 0.5f;
  const Vec3 slope = glm::normalize(Vec3(0.0f, 1.0f, -1.0f));
  quad(m, {-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}, slope);         // the ramp
  quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // high end
  quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
  triangle(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-1, 0, 0});
  triangle(m, {h, -h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  return m;
}

MeshData coinDiscMesh(int segments) {
  // A cylinder turned to face along z, with a raised rim on both faces.
  MeshData m = revolve({{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}, {0.38f, 0.5f, 0, 1}, {0.36f, 0.3f, 0, 1}}, segments);
  // Kept apart from the front's profile, because revolve would join the two with a wall through
  // the disc.
  MeshData back = revolve({{0.36f, -0.3f, 0, -1}, {0.38f, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}}, segments);
  const auto base = static_cast<uint16_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), back.vertices.begin(), back.vertices.end());
  for (uint16_t i : back.indices) m.indices.push_back(static_cast<uint16_t>(base + i));
  cap(m, 0.36f, 0.3f, segments, true);
  cap(m, 0.36f, -0.3f, segments, false);
  // Up to here the disc stood along y. Its baked shade would now run from one face to the other,
  // so it is replaced by full brightness.
  for (MeshVertex& v : m.vertices) {
    v.position = {v.position.x, v.position.z, v.position.y};
    v.normal = {v.normal.x, v.normal.z, v.normal.y};
    v.shade = 1.0f;
  }
  // Swapping y and z mirrors the mesh: turn every triangle back round.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
  return m;
}

}  // namespace vq::gl
