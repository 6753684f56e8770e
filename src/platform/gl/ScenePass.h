#pragma once
// The 3D pass: every active MeshRenderer, its shape's vertices placed on the CPU into one
// stream (one draw call for the lit scene, one for the shadows), lit by one sun and a
// sky/ground ambient, fogged towards the horizon, with planar shadows on the ground and a
// sky gradient behind. Positions reach the GPU relative to the eye, so that a run far
// down the track draws as sharply as its start. Nearer things are drawn first, so that
// what they hide is not shaded. Needs a current GL context.
#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "core/MeshRenderer.h"
#include "platform/gl/FrameSignature.h"
#include "platform/gl/Gl.h"
#include "platform/gl/Meshes.h"

namespace vq {
class Camera;
class SceneObject;
class World;
}  // namespace vq

namespace vq::gl {

// The look of the world: one sun, ambient light, fog and sky.
struct Lighting {
  Vec3 sunDirection = glm::normalize(Vec3(-0.45f, -1.0f, 0.35f));  // the way the light travels
  Vec3 sunColour{1.0f, 0.93f, 0.8f};
  Vec3 skyAmbient{0.52f, 0.6f, 0.75f};
  Vec3 groundAmbient{0.36f, 0.31f, 0.27f};
  Vec3 zenith{0.24f, 0.5f, 0.9f};
  Vec3 horizon{0.78f, 0.86f, 0.93f};  // also the fog's colour
  float fogStart = 30.0f;             // world units from the camera
  float fogDensity = 1.0f / 90.0f;    // per world unit beyond the start
  float shadowStrength = 0.32f;       // darkening under a shadow on the ground
  float groundY = 0.0f;               // the plane shadows fall on
};

// Where the pass looks from.
struct View {
  Mat4 view{1.0f};  // world to camera
  Mat4 projection{1.0f};
  Vec3 eye{0.0f};
  Quat orientation{1.0f, 0.0f, 0.0f, 0.0f};  // the camera's rotation in the world
  const Camera* camera = nullptr;            // for per-layer cull distances; none: only the frustum culls
};

class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  Lighting lighting;

  void draw(const World& world, const View& view);
  // draw in two steps: what the view sees placed on the CPU, then drawn, so that the
  // caller can leave out a frame that would draw what the last one drew.
  void prepare(const World& world, const View& view);
  void submit();
  // Add the prepared frame's view and lighting, and the things it would draw, to a signature.
  void signView(FrameSignature& signature) const;
  void signDrawn(FrameSignature& signature) const;
  // Draws one of each kind of thing once, so that the driver builds the shader variants
  // of a frame now rather than during the first one. Leaves the picture to be cleared.
  void warmUp();
  int drawCalls() const { return drawCalls_; }
  int instancesDrawn() const { return static_cast<int>(drawn_.size()); }

 private:
  struct ShapeMesh {
    MeshData mesh;
    float capsuleRatio = 0.0f;  // the capsules' height over width; 0 for the other shapes
  };
  // A renderer seen this frame, placed relative to the eye.
  struct Drawn {
    Mat4 model;
    Vec3 colour;
    Vec3 emissive;
    uint32_t shape;
    bool vertexColour;
    bool castsShadow;
    float shadowAlpha;
    float distanceSquared;  // of its centre from the eye
    uint32_t firstVertex;   // in this frame's stream
  };
  struct Vertex {
    Vec3 position;  // from the eye
    Vec3 normal;
    Vec3 colour;
    Vec3 emissive;
    float shadowAlpha;
  };
  uint32_t shapeFor(const MeshRenderer& r, Vec3 scaledSize);
  void collect(const SceneObject& object, const Mat4& parentFromEye, const View& view);
  void fillStreams();
  void upload();
  void submit(const Mat4& viewProjection, const Vec3& eye);

  std::vector<ShapeMesh> shapes_;
  std::vector<Drawn> drawn_;
  std::vector<uint32_t> nearestFirst_;  // indices into drawn_
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;  // the lit scene's, then the shadow casters'
  size_t litIndexCount_ = 0;
  GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  GLsizeiptr vertexCapacity_ = 0, indexCapacity_ = 0;
  GLuint litProgram_ = 0, shadowProgram_ = 0, skyProgram_ = 0, skyArray_ = 0;
  glm::vec4 frustum_[6]{};
  Mat4 viewProjection_{1.0f};
  Vec3 eye_{0.0f};
  int drawCalls_ = 0;
};

}  // namespace vq::gl
