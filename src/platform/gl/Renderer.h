#pragma once
// The renderer: a frame system that draws the world through the scene's camera (the 3D
// pass, then the widgets) into the current GL context, at the size of world.input().screen.
// Without an active camera only the widgets are drawn, over the horizon's colour.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/FrameSystem.h"
#include "core/Widgets.h"
#include "platform/gl/ScenePass.h"
#include "platform/gl/UiPass.h"

namespace vq {
class World;
}

namespace vq::gl {

class Renderer : public FrameSystem {
 public:
  // Adds itself to the world's systems (and leaves them when destroyed). Needs a current
  // GL 3.3 context; throws std::runtime_error when a shader does not build. Draws a
  // widget once, so that the first frame does not wait for the driver's shaders; the 3D
  // pass's first draws come with its first frame, or while widgets hide the whole screen
  // after the first. Without a font labels are not drawn. A frame whose widgets hide the
  // whole screen draws no 3D.
  explicit Renderer(World& world, std::unique_ptr<FontAtlas> font = loadGameFont());
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void render() override;
  // What the last frame changed in the picture: nothing, only things of the 3D scene (the
  // widgets, the view and the light as before), or more.
  enum class Change { None, SceneOnly, Any };
  // When on, a frame that would draw the picture the last one drew draws nothing (and
  // says so in drewLastFrame), so that a still screen costs the driver nothing. Off by
  // default: a picture read back must be drawn in its own frame.
  void skipStillFrames(bool on) { skipsStill_ = on; }
  // The next frame draws whatever it shows (the picture on screen was lost, or is read).
  void redrawNext() { redraw_ = true; }
  bool drewLastFrame() const { return drewLast_; }
  // Known only while still frames are skipped; Any otherwise.
  Change lastChange() const { return lastChange_; }
  // Waits until the GPU (or the software renderer, which draws only now) has drawn the
  // frame, so that a swap after it takes only as long as it waits for the display.
  void finishDrawing() const;
  // The picture last drawn (call before the buffers are swapped).
  Picture readPixels() const;

  ScenePass& scene() { return scene_; }
  UiPass& ui() { return ui_; }
  void setFont(std::unique_ptr<FontAtlas> font) {
    ui_.setFont(std::move(font));
    redraw_ = true;
  }
  // The view of the last frame (none without a camera), and the draw calls it took.
  const View& lastView() const { return view_; }
  int drawCalls() const { return (view_.camera ? scene_.drawCalls() : 0) + ui_.drawCalls(); }

 private:
  void warmUp();

  World& world_;
  ScenePass scene_;
  UiPass ui_;
  View view_;
  bool sceneWarm_ = false;
  int64_t framesDrawn_ = 0;
  bool skipsStill_ = false, redraw_ = false, drewLast_ = false;
  Change lastChange_ = Change::Any;
  uint64_t lastLook_ = 0, lastDrawn_ = 0;  // the signatures of the last frame
};

// Writes a picture as a PNG file; false when it cannot be written.
bool savePng(const Picture& picture, const std::filesystem::path& path);

}  // namespace vq::gl
