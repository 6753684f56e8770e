#pragma once
// The 3D pass: every active MeshRenderer, instanced by shape (a few draw calls for the
// whole track), lit by one sun and a sky/ground ambient, fogged towards the horizon,
// with planar shadows on the ground and a sky gradient behind. Needs a current GL
// context.
#include <vector>

#include "core/Math.h"
#include "core/MeshRenderer.h"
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
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 eye{0.0f};
  const Camera* camera = nullptr;  // for per-layer cull distances; none: only the frustum culls
};

class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  Lighting lighting;

  void draw(const World& world, const View& view);
  int drawCalls() const { return drawCalls_; }
  int instancesDrawn() const { return instancesDrawn_; }

 private:
  struct Instance {
    Mat4 model;
    glm::vec4 colour;    // a: 1 for vertex-coloured materials
    glm::vec4 emissive;  // w: 1 when it casts a shadow
  };
  struct Mesh {
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    float capsuleRatio = 0.0f;  // the capsules' height over width; 0 for the other shapes
    std::vector<Instance> instances;
  };
  void addMesh(const MeshData& data, float capsuleRatio = 0.0f);
  Mesh& meshFor(const MeshRenderer& r, Vec3 scaledSize);
  void collect(const SceneObject& object, const Mat4& parentToWorld, const View& view);
  void upload();
  void drawInstances(GLuint program);

  std::vector<Mesh> meshes_;
  std::vector<Instance> uploadBuffer_;
  GLuint instanceBuffer_ = 0;
  GLsizeiptr instanceCapacity_ = 0;
  GLuint litProgram_ = 0, shadowProgram_ = 0, skyProgram_ = 0, skyArray_ = 0;
  glm::vec4 frustum_[6]{};
  int drawCalls_ = 0;
  int instancesDrawn_ = 0;
};

}  // namespace vq::gl
