#include "platform/gl/Renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <utility>

#include "core/Camera.h"
#include "core/FrameProfiler.h"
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
}  // namespace

Renderer::Renderer(World& world, std::unique_ptr<FontAtlas> font) : world_(world), ui_(std::move(font)) {
  glFrontFace(GL_CW);  // the meshes are wound for a left-handed view
  warmUp();
  world_.addSystem(*this);
}

Renderer::~Renderer() {
  world_.removeSystem(*this);
}

void Renderer::render() {
  const Screen screen = world_.input().screen;
  if (screen.width <= 0 || screen.height <= 0) return;
  FrameProfiler* const profiler = world_.profiler();
  if (profiler) profiler->enter(FrameStage::Ui);
  ui_.collect(world_, screen);
  if (profiler) profiler->enter(FrameStage::Render);
  view_ = View{};
  // A screen the widgets hide (the loading screen) is where the 3D pass's first draws
  // are made, after the first frame is shown.
  const bool warmsUp = ui_.coversScreen() && !sceneWarm_ && framesDrawn_ > 0;
  if (!ui_.coversScreen())
    if (const Camera* camera = findCamera(world_)) {
      view_.camera = camera;
      view_.eye = camera->object().position();
      view_.orientation = camera->object().rotation();
      view_.view = camera->viewMatrix();
      view_.projection = camera->projectionMatrix(static_cast<float>(screen.width) / static_cast<float>(screen.height));
      scene_.prepare(world_, view_);
    }
  if (skipsStill_) {
    FrameSignature look, drawn;
    ui_.sign(look);
    look.add(scene_.lighting.horizon);
    look.add(static_cast<uint64_t>(view_.camera != nullptr));
    if (view_.camera) {
      scene_.signView(look);
      scene_.signDrawn(drawn);
    }
    const bool known = framesDrawn_ > 0 && !redraw_ && !warmsUp;
    if (!known || look.value() != lastLook_) {
      lastChange_ = Change::Any;
    } else {
      lastChange_ = drawn.value() != lastDrawn_ ? Change::SceneOnly : Change::None;
    }
    lastLook_ = look.value();
    lastDrawn_ = drawn.value();
    redraw_ = false;
    drewLast_ = lastChange_ != Change::None;
    if (!drewLast_) return;
  }
  drewLast_ = true;
  glViewport(0, 0, screen.width, screen.height);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  const Vec3 fog = scene_.lighting.horizon;
  glClearColor(fog.x, fog.y, fog.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (warmsUp) {
    scene_.warmUp();
    sceneWarm_ = true;
  } else if (view_.camera) {
    scene_.submit();
    sceneWarm_ = true;
  }
  if (profiler) profiler->enter(FrameStage::Ui);
  ui_.submit(screen);
  if (profiler) profiler->enter(FrameStage::Render);
  framesDrawn_++;
}

void Renderer::warmUp() {
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  ui_.warmUp();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::finishDrawing() const {
  glFinish();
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
  // The frame is opaque: RGB, a quarter less to filter and compress.
  std::vector<uint8_t> rgb(picture.rgba.size() / 4 * 3);
  for (size_t from = 0, to = 0; to < rgb.size(); from += 4, to += 3) std::copy_n(&picture.rgba[from], 3, &rgb[to]);
  // stb tries all five row filters on every row and keeps the best, most of the time
  // of a write; "up" alone makes files as small on the game's pictures.
  const int searched = std::exchange(stbi_write_force_png_filter, 2);
  const int written = stbi_write_png(path.c_str(), picture.width, picture.height, 3, rgb.data(), picture.width * 3);
  stbi_write_force_png_filter = searched;
  return written != 0;
}

}  // namespace vq::gl
