#include "platform/gl/ScenePass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/Camera.h"
#include "core/World.h"

namespace vq::gl {

namespace {
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in float a_shade;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_colour;
layout(location = 8) in vec4 i_emissive;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_colour;
out vec3 v_emissive;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  v_normal = transpose(inverse(mat3(model))) * a_normal;
  v_colour = i_colour.rgb * (i_colour.a > 0.5 ? a_shade : 1.0);
  v_emissive = i_emissive.rgb;
  v_world = world.xyz;
  gl_Position = u_viewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_colour;
in vec3 v_emissive;
uniform vec3 u_eye;
uniform vec3 u_toSun;
uniform vec3 u_sunColour;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_fogColour;
uniform vec2 u_fog;
out vec4 o_colour;
void main() {
  vec3 n = normalize(v_normal);
  float sun = max(dot(n, u_toSun), 0.0);
  vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(u_eye - v_world);
  // A soft rim light keeps the silhouettes apart from the fog.
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.25;
  vec3 colour = v_colour * (ambient + u_sunColour * sun) + v_emissive + rim * u_skyAmbient * v_colour;
  float beyond = max(length(v_world - u_eye) - u_fog.x, 0.0) * u_fog.y;
  float fog = 1.0 - exp(-beyond * beyond);
  o_colour = vec4(mix(colour, u_fogColour, fog), 1.0);
}
)";

constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 8) in vec4 i_emissive;
uniform mat4 u_viewProjection;
uniform vec3 u_light;
uniform float u_groundY;
uniform float u_strength;
out float v_alpha;
void main() {
  if (i_emissive.w < 0.5) {
    gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
    v_alpha = 0.0;
    return;
  }
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec3 world = (model * vec4(a_position, 1.0)).xyz;
  float above = max(world.y - u_groundY, 0.0);
  vec3 onGround = world + u_light * (above / -u_light.y);
  onGround.y = u_groundY;
  // Shadows of things high above the ground fade out.
  v_alpha = u_strength * clamp(1.0 - (i_model3.y - u_groundY) / 9.0, 0.0, 1.0);
  gl_Position = u_viewProjection * vec4(onGround, 1.0);
}
)";

constexpr const char* kShadowFragment = R"(
in float v_alpha;
out vec4 o_colour;
void main() { o_colour = vec4(0.08, 0.1, 0.22, v_alpha); }
)";

constexpr const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_toSun;
out vec4 o_colour;
void main() {
  vec4 near = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
  vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  float up = dir.y;
  vec3 sky = mix(u_horizon, u_zenith, pow(clamp(up, 0.0, 1.0), 0.55));
  sky = mix(sky, u_ground, clamp(-up * 6.0, 0.0, 1.0));
  float sun = max(dot(dir, u_toSun), 0.0);
  sky += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 0.9 + pow(sun, 12.0) * 0.18);
  o_colour = vec4(sky, 1.0);
}
)";

GLint at(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

void setVec3(GLuint program, const char* name, Vec3 v) {
  glUniform3f(at(program, name), v.x, v.y, v.z);
}

// Frustum planes (inside: dot(plane, point) >= 0) of a view-projection matrix.
void extractPlanes(const Mat4& m, glm::vec4 planes[6]) {
  const glm::mat4 t = glm::transpose(m);
  planes[0] = t[3] + t[0];
  planes[1] = t[3] - t[0];
  planes[2] = t[3] + t[1];
  planes[3] = t[3] - t[1];
  planes[4] = t[3] + t[2];
  planes[5] = t[3] - t[2];
  for (int i = 0; i < 6; ++i) planes[i] /= glm::length(Vec3(planes[i]));
}
}  // namespace

ScenePass::ScenePass() {
  litProgram_ = buildProgram("lit", kLitVertex, kLitFragment);
  shadowProgram_ = buildProgram("shadow", kShadowVertex, kShadowFragment);
  skyProgram_ = buildProgram("sky", kSkyVertex, kSkyFragment);
  glGenVertexArrays(1, &skyArray_);
  glGenBuffers(1, &instanceBuffer_);
  // The order of Shape.
  addMesh(boxMesh());
  addMesh(cylinderMesh());
  addMesh(sphereMesh());
  addMesh(capsuleMesh(2.0f), 2.0f);
  addMesh(wedgeMesh());
  addMesh(coinDiscMesh());
}

ScenePass::~ScenePass() {
  for (Mesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vertexArray);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &skyArray_);
  glDeleteProgram(litProgram_);
  glDeleteProgram(shadowProgram_);
  glDeleteProgram(skyProgram_);
}

void ScenePass::addMesh(const MeshData& data, float capsuleRatio) {
  Mesh m;
  m.capsuleRatio = capsuleRatio;
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  glGenVertexArrays(1, &m.vertexArray);
  glGenBuffers(1, &m.vertices);
  glGenBuffers(1, &m.indices);
  glBindVertexArray(m.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, shade)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  for (GLuint a = 3; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  meshes_.push_back(std::move(m));
}

ScenePass::Mesh& ScenePass::meshFor(const MeshRenderer& r, Vec3 scaledSize) {
  if (r.shape != Shape::Capsule) return meshes_[static_cast<size_t>(r.shape)];
  // Capsules come in a few proportions, so that their caps stay round.
  const float width = std::max(std::max(scaledSize.x, scaledSize.z), 1e-4f);
  const float ratio = std::clamp(std::round(scaledSize.y / width * 4.0f) / 4.0f, 1.0f, 8.0f);
  for (Mesh& m : meshes_)
    if (m.capsuleRatio == ratio) return m;
  addMesh(capsuleMesh(ratio), ratio);
  return meshes_.back();
}

void ScenePass::collect(const SceneObject& object, const Mat4& parentToWorld, const View& view) {
  Mat4 toWorld = glm::translate(parentToWorld, object.localPosition()) * glm::mat4_cast(object.localRotation());
  toWorld = glm::scale(toWorld, object.localScale());

  for (const auto& c : object.components()) {
    const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
    if (!r || !r->enabled()) continue;
    const Mat4 model = glm::scale(glm::translate(toWorld, r->offset), r->size);
    const Vec3 centre{model[3]};
    const Vec3 axes{glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
    const float radius = 0.87f * std::max(axes.x, std::max(axes.y, axes.z));
    if (view.camera && glm::length(centre - view.eye) > view.camera->cullDistance(object.layer()) + radius) continue;
    bool inside = true;
    for (const glm::vec4& plane : frustum_) inside = inside && glm::dot(Vec3(plane), centre) + plane.w >= -radius;
    if (!inside) continue;

    // What lies on the ground (or under it) casts no shadow on it.
    const float top = centre.y + 0.5f * (std::abs(model[0].y) + std::abs(model[1].y) + std::abs(model[2].y));
    const bool shadow = r->castsShadow && top > lighting.groundY + 0.05f;
    const Material& m = r->material;
    meshFor(*r, axes).instances.push_back(
        {model, glm::vec4(m.colour, m.vertexColour ? 1.0f : 0.0f), glm::vec4(m.emissive, shadow ? 1.0f : 0.0f)});
  }
  for (const SceneObject* child : object.children())
    if (child->activeSelf()) collect(*child, toWorld, view);
}

void ScenePass::upload() {
  uploadBuffer_.clear();
  for (const Mesh& m : meshes_) uploadBuffer_.insert(uploadBuffer_.end(), m.instances.begin(), m.instances.end());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(uploadBuffer_.size() * sizeof(Instance));
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, uploadBuffer_.data());
}

void ScenePass::drawInstances(GLuint program) {
  glUseProgram(program);
  size_t first = 0;
  for (const Mesh& m : meshes_) {
    const size_t count = m.instances.size();
    if (count == 0) continue;
    glBindVertexArray(m.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
      glVertexAttribPointer(
          3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
          reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, colour)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, emissive)));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    drawCalls_++;
    first += count;
  }
  glBindVertexArray(0);
}

void ScenePass::draw(const World& world, const View& view) {
  const Mat4 viewProjection = view.projection * view.view;
  extractPlanes(viewProjection, frustum_);
  for (Mesh& m : meshes_) m.instances.clear();
  world.forEachObject([&](const SceneObject& o) {
    if (!o.parent() && o.activeSelf()) collect(o, Mat4(1.0f), view);
  });
  upload();
  drawCalls_ = 0;
  instancesDrawn_ = static_cast<int>(uploadBuffer_.size());
  const Lighting& l = lighting;
  const Vec3 toSun = -l.sunDirection;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(litProgram_);
  glUniformMatrix4fv(at(litProgram_, "u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  setVec3(litProgram_, "u_eye", view.eye);
  setVec3(litProgram_, "u_toSun", toSun);
  setVec3(litProgram_, "u_sunColour", l.sunColour);
  setVec3(litProgram_, "u_skyAmbient", l.skyAmbient);
  setVec3(litProgram_, "u_groundAmbient", l.groundAmbient);
  setVec3(litProgram_, "u_fogColour", l.horizon);
  glUniform2f(at(litProgram_, "u_fog"), l.fogStart, l.fogDensity);
  drawInstances(litProgram_);

  // Shadows: flattened copies of the casters on the ground, each pixel darkened once.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -2.0f);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(at(shadowProgram_, "u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  setVec3(shadowProgram_, "u_light", l.sunDirection);
  glUniform1f(at(shadowProgram_, "u_groundY"), l.groundY + 0.01f);
  glUniform1f(at(shadowProgram_, "u_strength"), l.shadowStrength);
  drawInstances(shadowProgram_);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);

  // The sky fills what nothing covered, at the far plane.
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(at(skyProgram_, "u_inverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(viewProjection)));
  setVec3(skyProgram_, "u_zenith", l.zenith);
  setVec3(skyProgram_, "u_horizon", l.horizon);
  setVec3(skyProgram_, "u_ground", l.horizon * 0.85f);
  setVec3(skyProgram_, "u_toSun", toSun);
  glBindVertexArray(skyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  drawCalls_++;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace vq::gl
