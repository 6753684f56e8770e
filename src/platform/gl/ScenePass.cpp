/*
 * Draws the 3D scene in two stages. prepare walks the object tree, where collect culls and records
 * each visible renderer, and fillStreams then turns those records into one vertex and one index
 * stream; submit uploads the streams and draws lit surfaces, shadows and sky, in that order. The
 * signatures read what prepare left behind, so they belong after it. The lighting is read in both
 * stages, so a change between them would mix old shadow strengths with new colours.
 */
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
// GL gives -1 for a name the program does not use, and setting a uniform at -1 is silently
// ignored.
GLint at(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

// glUniform writes to the program in use, so `program` must already be current.
void setVec3(GLuint program, const char* name, Vec3 v) {
  glUniform3f(at(program, name), v.x, v.y, v.z);
}

// Frustum planes (inside: dot(plane, point) >= 0) of a view-projection matrix.
void extractPlanes(const Mat4& m, glm::vec4 planes[6]) {
  // glm stores columns; after the transpose t[i] is row i. A point is inside when -w <= x <= w, so
  // x + w >= 0 gives row 3 plus row 0, and likewise for the other sides.
  const glm::mat4 t = glm::transpose(m);
  planes[0] = t[3] + t[0];
  planes[1] = t[3] - t[0];
  planes[2] = t[3] + t[1];
  planes[3] = t[3] - t[1];
  planes[4] = t[3] + t[2];
  planes[5] = t[3] - t[2];
  // With unit normals the plane test yields a true distance, which collect compares with a radius.
  for (int i = 0; i < 6; ++i) planes[i] /= glm::length(Vec3(planes[i]));
}

// What turns a shape's normals with its model matrix: the inverse transpose up to a
// positive factor, which the fragment shader normalises away. Unlike the inverse, it is
// defined for shapes flattened to a plane.
glm::mat3 normalMatrix(const glm::mat3& m) {
  // For a scale of (2, 1, 1) this gives (1, 2, 2), which is the inverse transpose (0.5, 1, 1)
  // times the determinant 2.
  glm::mat3 cofactors{glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1])};
  // A mirrored matrix has a negative determinant, which would turn the normals inwards.
  return glm::determinant(m) < 0.0f ? -cofactors : cofactors;
}

// Recorded in the bound vertex array, for the buffer bound to GL_ARRAY_BUFFER at this moment.
void setAttribute(GLuint index, GLint size, size_t offset, GLsizei stride) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// Grows a buffer to hold `bytes` (never shrinks it) and writes them at its start.
void write(GLenum target, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
  if (bytes > capacity) {
    // At least doubling keeps reallocations rare: 1100 bytes into a capacity of 1000 makes 2000.
    // The old contents are dropped, which is fine because the caller rewrites everything.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(target, 0, bytes, data);
}
}  // namespace

ScenePass::ScenePass() {
  litProgram_ = buildProgram(ShaderProgram::Lit);
  shadowProgram_ = buildProgram(ShaderProgram::Shadow);
  skyProgram_ = buildProgram(ShaderProgram::Sky);
  // Has no attributes, but the core profile refuses to draw without a bound vertex array.
  glGenVertexArrays(1, &skyArray_);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // This binding is stored in the vertex array, so binding the array later brings the index buffer
  // back.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  setAttribute(0, 3, offsetof(Vertex, position), stride);
  setAttribute(1, 3, offsetof(Vertex, normal), stride);
  setAttribute(2, 3, offsetof(Vertex, colour), stride);
  setAttribute(3, 3, offsetof(Vertex, emissive), stride);
  setAttribute(4, 1, offsetof(Vertex, shadowAlpha), stride);
  glBindVertexArray(0);
  // The order of Shape.
  shapes_.push_back({boxMesh()});
  shapes_.push_back({cylinderMesh()});
  shapes_.push_back({sphereMesh()});
  // The second value is what shapeFor matches. The other shapes keep 0, which a ratio clamped to 1
  // or more never equals.
  shapes_.push_back({capsuleMesh(2.0f), 2.0f});
  shapes_.push_back({wedgeMesh()});
  shapes_.push_back({coinDiscMesh()});
}

ScenePass::~ScenePass() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteVertexArrays(1, &skyArray_);
  glDeleteProgram(litProgram_);
  glDeleteProgram(shadowProgram_);
  glDeleteProgram(skyProgram_);
}

uint32_t ScenePass::shapeFor(const MeshRenderer& r, Vec3 scaledSize) {
  if (r.shape != Shape::Capsule) return static_cast<uint32_t>(r.shape);
  // Capsules come in a few proportions, so that their caps stay round.
  const float width = std::max(std::max(scaledSize.x, scaledSize.z), 1e-4f);
  // Rounded to quarters: a capsule 1.9 times as tall as wide uses 2, one of 1.3 uses 1.25. From 1
  // to 8 that allows at most 29 meshes, and quarters are exact in a float, so == finds them.
  const float ratio = std::clamp(std::round(scaledSize.y / width * 4.0f) / 4.0f, 1.0f, 8.0f);
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (shapes_[i].capsuleRatio == ratio) return static_cast<uint32_t>(i);
  // Growing the vector may move its meshes, so no reference into shapes_ may be held across this
  // call.
  shapes_.push_back({capsuleMesh(ratio), ratio});
  return static_cast<uint32_t>(shapes_.size() - 1);
}

// Records the visible renderers of one object and then of its children. The matrices are relative
// to the eye, so the eye is the origin in everything below.
void ScenePass::collect(const SceneObject& object, const Mat4& parentFromEye, const View& view) {
  Mat4 fromEye = glm::translate(parentFromEye, object.localPosition()) * glm::mat4_cast(object.localRotation());
  fromEye = glm::scale(fromEye, object.localScale());

  for (const auto& c : object.components()) {
    const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
    if (!r || !r->enabled()) continue;
    const Mat4 model = glm::scale(glm::translate(fromEye, r->offset), r->size);
    const Vec3 centre{model[3]};
    const Vec3 axes{glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
    // Half the diagonal of a unit cube is about 0.866, so this sphere encloses the shape as long
    // as its axes are at right angles. A size of 1 x 2 x 1 gives 1.74.
    const float radius = 0.87f * std::max(axes.x, std::max(axes.y, axes.z));
    if (view.camera && glm::length(centre) > view.camera->cullDistance(object.layer()) + radius) continue;
    bool inside = true;
    for (const glm::vec4& plane : frustum_) inside = inside && glm::dot(Vec3(plane), centre) + plane.w >= -radius;
    // Skips this renderer only: the object's other components and its children may lie elsewhere
    // and are still tested.
    if (!inside) continue;

    // What lies on the ground (or under it) casts no shadow on it; shadows of things high
    // above the ground fade out.
    const float height = centre.y + view.eye.y - lighting.groundY;
    // Half the summed heights of the three axes is how far the turned box reaches above its
    // centre. An upright unit box resting on the ground has height 0.5 and top 1.
    const float top = height + 0.5f * (std::abs(model[0].y) + std::abs(model[1].y) + std::abs(model[2].y));
    // Full strength up to 0.01 above the ground, half at 4.51, none from 9.01.
    const float fade = std::clamp(1.0f - (height - 0.01f) / 9.0f, 0.0f, 1.0f);
    const Material& m = r->material;
    drawn_.push_back({model, m.colour, m.emissive, shapeFor(*r, axes), m.vertexColour, r->castsShadow && top > 0.05f,
                      lighting.shadowStrength * fade, glm::dot(centre, centre), 0});
  }
  // An inactive child hides its whole subtree.
  for (const SceneObject* child : object.children())
    if (child->activeSelf()) collect(*child, fromEye, view);
}

void ScenePass::fillStreams() {
  // Indices are sorted rather than drawn_ itself, which must keep the scene's order for the shadow
  // triangles below and for signDrawn.
  nearestFirst_.clear();
  for (uint32_t i = 0; i < drawn_.size(); ++i) nearestFirst_.push_back(i);
  std::sort(nearestFirst_.begin(), nearestFirst_.end(),
            [this](uint32_t a, uint32_t b) { return drawn_[a].distanceSquared < drawn_[b].distanceSquared; });

  vertices_.clear();
  indices_.clear();
  for (const uint32_t i : nearestFirst_) {
    Drawn& d = drawn_[i];
    const MeshData& mesh = shapes_[d.shape].mesh;
    // The joined stream can outgrow the meshes' 16-bit indices, so these are 32 bits wide.
    const auto base = static_cast<uint32_t>(vertices_.size());
    // Lets the shadow triangles reuse the vertices already placed for the lit pass.
    d.firstVertex = base;
    const glm::mat3 normals = normalMatrix(glm::mat3(d.model));
    for (const MeshVertex& v : mesh.vertices)
      vertices_.push_back({Vec3(d.model * glm::vec4(v.position, 1.0f)), normals * v.normal,
                           d.vertexColour ? d.colour * v.shade : d.colour, d.emissive, d.shadowAlpha});
    for (const uint16_t index : mesh.indices) indices_.push_back(base + index);
  }
  // The border between the two draws, so it is taken before any caster's indices are appended.
  litIndexCount_ = indices_.size();
  // The casters' triangles again, for the shadow pass, shape by shape in the scene's
  // order: where shadows overlap, the first one drawn darkens the ground.
  for (uint32_t shape = 0; shape < shapes_.size(); ++shape)
    for (const Drawn& d : drawn_)
      if (d.shape == shape && d.castsShadow)
        for (const uint16_t index : shapes_[shape].mesh.indices) indices_.push_back(d.firstVertex + index);
}

void ScenePass::upload() {
  // Must come before the index write, since the vertex array decides which index buffer is bound.
  // It stays bound for the draws in submit.
  glBindVertexArray(vertexArray_);
  // Unlike the index buffer, this binding is not part of the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  write(GL_ARRAY_BUFFER, vertexCapacity_, vertices_.data(), static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)));
  write(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, indices_.data(),
        static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)));
}

void ScenePass::draw(const World& world, const View& view) {
  prepare(world, view);
  submit();
}

void ScenePass::prepare(const World& world, const View& view) {
  // The camera's view without its position: the world is placed relative to the eye.
  const Mat4 fromEye = glm::lookAtLH(Vec3(0.0f), view.orientation * kForward, view.orientation * kUp);
  viewProjection_ = view.projection * fromEye;
  eye_ = view.eye;
  // collect tests against these planes, so they are set before the walk.
  extractPlanes(viewProjection_, frustum_);
  drawn_.clear();
  const Mat4 eyeAtOrigin = glm::translate(Mat4(1.0f), -view.eye);
  world.forEachObject([&](const SceneObject& o) {
    // Only roots start a walk; collect reaches the rest, so starting at children too would record
    // them twice.
    if (!o.parent() && o.activeSelf()) collect(o, eyeAtOrigin, view);
  });
  fillStreams();
}

void ScenePass::submit() {
  submit(viewProjection_, eye_);
}

void ScenePass::signView(FrameSignature& signature) const {
  signature.add(viewProjection_);
  // viewProjection_ leaves out the eye's position, so that is added by itself.
  signature.add(eye_);
  const Lighting& l = lighting;
  // A lighting value missing from these lists could change without the still-frame check noticing.
  for (const Vec3 v : {l.sunDirection, l.sunColour, l.skyAmbient, l.groundAmbient, l.zenith, l.horizon})
    signature.add(v);
  for (const float v : {l.fogStart, l.fogDensity, l.shadowStrength, l.groundY}) signature.add(v);
}

void ScenePass::signDrawn(FrameSignature& signature) const {
  signature.add(static_cast<uint64_t>(drawn_.size()));
  for (const Drawn& d : drawn_) {
    signature.add(d.model);
    signature.add(d.colour);
    signature.add(d.emissive);
    signature.add(d.shadowAlpha);
    // The flags take the two low bits: shape 3 with both set gives 15. distanceSquared and
    // firstVertex are left out because they follow from the other values and the order.
    signature.add((static_cast<uint64_t>(d.shape) << 2) | (d.vertexColour ? 2u : 0u) | (d.castsShadow ? 1u : 0u));
  }
}

void ScenePass::warmUp() {
  // A box above the ground in front of the eye, lit and casting a shadow, and the sky.
  drawn_.clear();
  drawn_.push_back({glm::translate(Mat4(1.0f), Vec3(0.0f, 0.0f, 5.0f)), Vec3(0.5f), Vec3(0.0f), 0, true, true,
                    lighting.shadowStrength, 25.0f, 0});
  fillStreams();
  // One unit above the ground, level with the box's centre, so the box's underside is half a unit
  // clear of it. The 25 above is the box's distance of 5, squared.
  const Vec3 eye{0.0f, lighting.groundY + 1.0f, 0.0f};
  submit(glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f), eye);
  // The box must not be counted or signed as part of the scene.
  drawn_.clear();
}

void ScenePass::submit(const Mat4& viewProjection, const Vec3& eye) {
  upload();
  drawCalls_ = 0;
  const Lighting& l = lighting;
  const Vec3 toSun = -l.sunDirection;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(litProgram_);
  glUniformMatrix4fv(at(litProgram_, "u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  setVec3(litProgram_, "u_toSun", toSun);
  setVec3(litProgram_, "u_sunColour", l.sunColour);
  setVec3(litProgram_, "u_skyAmbient", l.skyAmbient);
  setVec3(litProgram_, "u_groundAmbient", l.groundAmbient);
  setVec3(litProgram_, "u_fogColour", l.horizon);
  glUniform2f(at(litProgram_, "u_fog"), l.fogStart, l.fogDensity);
  if (litIndexCount_ > 0) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(litIndexCount_), GL_UNSIGNED_INT, nullptr);
    drawCalls_++;
  }

  // Shadows: flattened copies of the casters on the ground, each pixel darkened once. The
  // faces towards the sun cover a shape's whole shadow; the others land face down.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Shadows are tested against the scene's depth but leave it unchanged.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the shadows towards the viewer, so that they win over the ground lying at almost the
  // same depth.
  glPolygonOffset(-2.0f, -2.0f);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  // A pixel passes while its stencil is 0 and is then raised to 1, so overlapping shadows do not
  // darken it again. Fragments hidden by the scene leave it at 0. This relies on a stencil cleared
  // to 0 before the pass.
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(at(shadowProgram_, "u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  setVec3(shadowProgram_, "u_light", l.sunDirection);
  // Relative to the eye, like the vertices: ground at 0 and an eye at 3 give -2.99.
  glUniform1f(at(shadowProgram_, "u_groundY"), l.groundY + 0.01f - eye.y);
  if (indices_.size() > litIndexCount_) {
    // With an index buffer bound, the last argument is a byte offset: here, past the lit indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size() - litIndexCount_), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(litIndexCount_ * sizeof(uint32_t)));
    drawCalls_++;
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glBindVertexArray(0);

  // The sky fills what nothing covered, at the far plane.
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(at(skyProgram_, "u_inverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(viewProjection)));
  setVec3(skyProgram_, "u_zenith", l.zenith);
  setVec3(skyProgram_, "u_horizon", l.horizon);
  setVec3(skyProgram_, "u_ground", l.horizon * 0.85f);
  setVec3(skyProgram_, "u_toSun", toSun);
  glBindVertexArray(skyArray_);
  // Depth writes are still off and GL_LEQUAL still holds; under GL_LESS a sky at the far plane
  // would fail against the cleared depth.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  drawCalls_++;
  glBindVertexArray(0);
  // glClear obeys this mask, so leaving it off could keep a later depth clear from working.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace vq::gl
