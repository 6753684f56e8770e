#include "platform/gl/Renderer.h"

#include <stb/stb_image_write.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "core/Camera.h"
#include "core/World.h"

namespace vq::gl {

namespace {
// The camera tagged "MainCamera", else the first active one.
const Camera* findCamera(const World& world) {
  if (const SceneObject* tagged = world.findWithTag("MainCamera"))
    if (const Camera* c = tagged->get<Camera>(); c && c->isActiveAndEnabled()) return c;
  const Camera* found = nullptr;
  world.forEachObject([&](const SceneObject& o) {
    if (found) return;
    if (const Camera* c = o.get<Camera>(); c && c->isActiveAndEnabled()) found = c;
  });
  return found;
}

const SceneObject* findPlayer(const World& world) {
  if (const SceneObject* p = world.findWithTag("Player")) return p;
  if (const SceneObject* p = world.find("player")) return p;
  return world.find("Player");
}
}  // namespace

Renderer::Renderer(World& world) : world_(world), ui_(kRegularFont, kBoldFont) {
  glFrontFace(GL_CW);  // the meshes are wound for a left-handed view
  world_.addSystem(*this);
}

Renderer::~Renderer() { world_.removeSystem(*this); }

View Renderer::followView(float aspect) {
  // About 5 behind and 3 above the player, looking ahead along the track.
  const SceneObject* player = findPlayer(world_);
  const Vec3 target = player ? player->position() : Vec3(0.0f);
  const Vec3 wanted = target + Vec3(0.0f, 3.0f, -5.0f);
  const float dt = std::min(world_.time().unscaledDt(), 0.1f);
  if (!followStarted_ || dt <= 0.0f) {
    followEye_ = wanted;
    followStarted_ = true;
  } else {
    // Rigid along the track, eased across lanes and in height.
    const float ease = 1.0f - std::exp(-8.0f * dt);
    followEye_.x += (wanted.x - followEye_.x) * ease;
    followEye_.y += (wanted.y - followEye_.y) * ease;
    followEye_.z = wanted.z;
  }
  View v;
  v.eye = followEye_;
  v.view = glm::lookAtLH(followEye_, Vec3(followEye_.x * 0.5f + target.x * 0.5f, target.y + 0.5f, target.z + 4.0f), kUp);
  v.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 200.0f);
  return v;
}

View Renderer::chooseView(float aspect) {
  const Camera* camera = findCamera(world_);
  if (!camera) return followView(aspect);
  View v;
  v.camera = camera;
  v.eye = camera->object().position();
  v.view = camera->viewMatrix();
  v.projection = camera->projectionMatrix(aspect);
  return v;
}

void Renderer::render() {
  const Screen screen = world_.input().screen;
  if (screen.width <= 0 || screen.height <= 0) return;
  glViewport(0, 0, screen.width, screen.height);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  const Vec3 fog = scene_.lighting.horizon;
  glClearColor(fog.x, fog.y, fog.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  view_ = chooseView(static_cast<float>(screen.width) / static_cast<float>(screen.height));
  scene_.draw(world_, view_);
  ui_.draw(world_, screen);
}

Picture Renderer::readPixels() const {
  const Screen screen = world_.input().screen;
  Picture p;
  p.width = screen.width;
  p.height = screen.height;
  p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  // GL's rows start at the bottom.
  const size_t row = static_cast<size_t>(p.width) * 4;
  for (int y = 0; y < p.height / 2; ++y)
    std::swap_ranges(p.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     p.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     p.rgba.begin() + static_cast<std::ptrdiff_t>((p.height - 1 - y) * row));
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

bool savePng(const Picture& picture, const std::filesystem::path& path) {
  return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4) != 0;
}

}  // namespace vq::gl
