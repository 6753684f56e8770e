#pragma once
// The 2D pass: every active canvas, lowest sort order first, its widgets in hierarchy
// order, batched into a few draw calls (one per picture and clip change). Shapes are
// drawn with distance fields (rounded corners, rings, radial fills), text with the
// distance-field font. Needs a current GL context.
#include <memory>
#include <vector>

#include "core/Canvas.h"
#include "core/Widgets.h"
#include "platform/gl/Font.h"
#include "platform/gl/FrameSignature.h"
#include "platform/gl/Gl.h"

namespace vq {
class World;
}

namespace vq::gl {

class UiPass {
 public:
  // Without a font labels are not drawn.
  explicit UiPass(std::unique_ptr<FontAtlas> font);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // Labels are drawn with this font from the next frame on.
  void setFont(std::unique_ptr<FontAtlas> font);
  void draw(const World& world, Screen screen);
  // draw in two steps: the widgets laid out, then drawn, so that the caller can leave out
  // what an opaque widget over the whole screen hides.
  void collect(const World& world, Screen screen);
  void submit(Screen screen);
  // Adds what the collected widgets would draw to the signature.
  void sign(FrameSignature& signature) const;
  // Whether the widgets collected paint every pixel of the screen opaquely.
  bool coversScreen() const { return covered_; }
  // Draws a widget once, so that the driver builds its shader variant now rather than
  // during the first frame. Leaves the picture to be cleared.
  void warmUp();
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    Vec2 position;  // screen pixels
    Vec2 uv;
    Colour colour;
    Vec2 local;        // from the shape's centre, screen pixels along the shape's axes
    Vec2 half;         // the shape's half size, screen pixels
    glm::vec4 params;  // corner radius, ring thickness, radial fill, kind
  };
  enum Kind { kShape = 0, kText = 1, kPicture = 2, kOutlinedText = 3 };
  struct Batch {
    size_t first, count;
    GLuint texture;
    ClipRect clip;
  };
  struct Texture {
    std::weak_ptr<const Picture> picture;
    const Picture* key;
    GLuint name;
  };

  void drawCanvas(SceneObject& root, const Canvas& canvas, Screen screen);
  void widget(SceneObject& o, const UiPlacement& p, const ClipRect& clip);
  // A shape covering the local rectangle [from, to] of a shape whose full rectangle is
  // the placement's (so that a partial fill keeps the full shape's corners).
  void shape(const UiPlacement& p, Vec2 from, Vec2 to, Colour colour, glm::vec4 params, GLuint texture,
             const ClipRect& clip);
  void text(const Label& label, const UiPlacement& p, Colour colour, const ClipRect& clip);
  void push(const Vertex (&corners)[4], GLuint texture, const ClipRect& clip);
  // An opaque plain shape whose corners lie beyond the screen's.
  bool hidesScreen(const Vertex (&corners)[4], Colour colour, glm::vec4 params, const ClipRect& clip) const;
  GLuint textureFor(const std::shared_ptr<const Picture>& picture);

  std::unique_ptr<FontAtlas> font_;
  GLuint program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0, fontTexture_ = 0, white_ = 0;
  GLsizeiptr capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Texture> textures_;
  struct Listed {
    int order;
    size_t sequence;  // creation order breaks ties
    SceneObject* object;
  };
  std::vector<Listed> canvases_;
  int drawCalls_ = 0;
  Screen screen_;
  bool covered_ = false;
};

}  // namespace vq::gl
