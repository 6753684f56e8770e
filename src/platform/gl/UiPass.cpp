/*
 * Turns the widgets of all active canvases into textured quads on the CPU, then draws them with
 * one shader. collect sorts the canvases and walks their widgets; widget splits a component into
 * shapes or text, and both end in push, which appends vertices and opens a new batch when the
 * texture or clip changes. submit uploads the vertices and draws the batches in that same order,
 * since later widgets paint over earlier ones. coversScreen and sign describe what collect left
 * behind, so they belong between collect and submit, and submit needs the same screen size as
 * collect.
 */
#include "platform/gl/UiPass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "core/Button.h"
#include "core/Log.h"
#include "core/World.h"

namespace vq::gl {

namespace {
// What a held or disabled button does to the look of its own widgets.
Colour tinted(const SceneObject& o, Colour c) {
  // Without an enabled Button on the same object the colour passes unchanged. The two effects add
  // up: a pressed button that isn't interactable gets half the alpha and 78% of the brightness.
  if (const Button* b = o.get<Button>(); b && b->enabled()) {
    if (!b->interactable) c.w *= 0.5f;
    if (b->pressed()) c = Colour(Vec3(c) * 0.78f, c.w);
  }
  return c;
}

// Leaves the new texture bound to whichever unit is active.
GLuint makeTexture(int width, int height, GLenum format, const void* pixels) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel row 10 wide
  // would be read as 12 bytes and the picture would come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  // GL's default minifying filter expects mipmaps; there are none here, so without this line the
  // texture would be incomplete and couldn't be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}
}  // namespace

UiPass::UiPass(std::unique_ptr<FontAtlas> font) {
  program_ = buildProgram(ShaderProgram::Ui);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Index and size follow the layout locations in the Ui vertex shader; a field added to Vertex
  // needs a line here and an input there.
  const struct {
    GLuint index;
    GLint size;
    size_t offset;
  } attributes[] = {{0, 2, offsetof(Vertex, position)}, {1, 2, offsetof(Vertex, uv)},
                    {2, 4, offsetof(Vertex, colour)},   {3, 2, offsetof(Vertex, local)},
                    {4, 2, offsetof(Vertex, half)},     {5, 4, offsetof(Vertex, params)}};
  // glVertexAttribPointer records the buffer bound at the time into the vertex array, which is why
  // both are bound first and submit later binds just the array to draw.
  for (const auto& a : attributes) {
    glEnableVertexAttribArray(a.index);
    glVertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(a.offset));
  }
  glBindVertexArray(0);
  // Plain shapes sample this single white texel, which leaves their colour unchanged, so they
  // share a shader path with pictures.
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = makeTexture(1, 1, GL_RGBA, white);
  setFont(std::move(font));
  // glUniform calls act on the program in use. The sampler units set here, 0 for the font and 1
  // for the picture, are the ones submit binds to.
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_font"), 0);
  glUniform1i(glGetUniformLocation(program_, "u_picture"), 1);
  glUniform1f(glGetUniformLocation(program_, "u_outline"), 2.5f * FontAtlas::kDistancePerTexel);
}

UiPass::~UiPass() {
  for (const Texture& t : textures_) glDeleteTextures(1, &t.name);
  glDeleteTextures(1, &white_);
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
}

// A null font is allowed: the old texture goes and text then returns early. Quads already
// collected hold the old font's coordinates, so change fonts before collect.
void UiPass::setFont(std::unique_ptr<FontAtlas> font) {
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  fontTexture_ = 0;
  font_ = std::move(font);
  if (!font_) return;
  fontTexture_ = makeTexture(font_->width(), font_->height(), GL_RED, font_->pixels().data());
  // GL has its own copy after the upload; the atlas itself stays because text still needs it for
  // layout.
  font_->releasePixels();
}

// Uploads a picture the first time it is seen and finds it by address afterwards. The cache holds
// a weak pointer, so it doesn't keep pictures alive.
GLuint UiPass::textureFor(const std::shared_ptr<const Picture>& picture) {
  // Guards the upload from reading past the pixel array: a 64 by 64 picture needs at least 16384
  // bytes. Anything short, empty or null is drawn as a plain shape.
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->rgba.size() < static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4)
    return white_;
  // The address alone isn't enough, as a new picture may be allocated where a dead one was; the
  // expired check rules out the stale entry.
  for (const Texture& t : textures_)
    if (t.key == picture.get() && !t.picture.expired()) return t.name;
  textures_.push_back(
      {picture, picture.get(), makeTexture(picture->width, picture->height, GL_RGBA, picture->rgba.data())});
  return textures_.back().name;
}

// Compares with the last batch alone. Joining an earlier one with the same texture would save a
// draw call but change what paints over what.
void UiPass::push(const Vertex (&c)[4], GLuint texture, const ClipRect& clip) {
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip.min != clip.min ||
      batches_.back().clip.max != clip.max)
    batches_.push_back({vertices_.size(), 0, texture, clip});
  // Two triangles sharing the diagonal from corner 0 to 2, so the corners must go round the quad
  // in order.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(c[i]);
  batches_.back().count += 6;
}

void UiPass::shape(const UiPlacement& p, Vec2 from, Vec2 to, Colour colour, glm::vec4 params, GLuint texture,
                   const ClipRect& clip) {
  if (colour.w <= 0.0f || to.x <= from.x || to.y <= from.y) return;
  const float s = p.scale();
  const Vec2 centre = (p.min + p.max) / 2.0f;
  const Vec2 half = (p.max - p.min) / 2.0f * s;
  // Radius and thickness come in canvas units, while the shader measures in screen pixels.
  params.x *= s;
  params.y *= s;
  const Vec2 size = p.max - p.min;
  Vertex c[4];
  const Vec2 corners[4] = {from, {to.x, from.y}, to, {from.x, to.y}};
  for (int i = 0; i < 4; ++i) {
    // Coordinates are relative to the full rectangle, so a half fill shows half the picture rather
    // than squeezing it. v is flipped: the top edge gets 0, matching pictures stored top row
    // first.
    const Vec2 uv{(corners[i].x - p.min.x) / size.x, (p.max.y - corners[i].y) / size.y};
    c[i] = {p.toScreenPoint(corners[i]), uv, colour, (corners[i] - centre) * s, half, params};
  }
  // Must come before push, so that the covering quad survives the clearing. Vertices and batches
  // go together because batches index into the vertices.
  if (hidesScreen(c, colour, params, clip)) {
    // Nothing collected so far shows.
    vertices_.clear();
    batches_.clear();
    covered_ = true;
  }
  push(c, texture, clip);
}

bool UiPass::hidesScreen(const Vertex (&c)[4], Colour colour, glm::vec4 params, const ClipRect& clip) const {
  // Rounded corners, rings, partial radial fills and translucent colours all leave gaps, and a
  // picture may have transparent texels, so just the plain kind qualifies.
  if (colour.w < 1.0f || params.x > 0.0f || params.y > 0.0f || params.z < 1.0f ||
      params.w != static_cast<float>(kShape))
    return false;
  const Vec2 size(static_cast<float>(screen_.width), static_cast<float>(screen_.height));
  // A clip that cuts into the screen would leave part of it unpainted. An edge exactly on the
  // screen's border is enough: the nearest pixel centres lie half a pixel inside, where cover is
  // 0.5 + 0.5 = 1.
  if (clip.min.x > 0.0f || clip.min.y > 0.0f || clip.max.x < size.x || clip.max.y < size.y) return false;
  // Corners in the order bottom left, bottom right, top right, top left; a convex shape
  // with one in each of the regions beyond the screen's corners covers it.
  return c[0].position.x <= 0.0f && c[0].position.y <= 0.0f && c[1].position.x >= size.x && c[1].position.y <= 0.0f &&
         c[2].position.x >= size.x && c[2].position.y >= size.y && c[3].position.x <= 0.0f && c[3].position.y >= size.y;
}

void UiPass::text(const Label& label, const UiPlacement& p, Colour colour, const ClipRect& clip) {
  if (!font_ || colour.w <= 0.0f) return;
  const float kind = label.outline ? kOutlinedText : kText;
  font_->layout(label, p.min, p.max, [&](const PlacedGlyph& g) {
    Vertex c[4];
    const Vec2 corners[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
    // The atlas has v growing downwards, so the bottom corners take uvMax.y.
    const Vec2 uvs[4] = {{g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, g.uvMin};
    for (int i = 0; i < 4; ++i)
      c[i] = {p.toScreenPoint(corners[i]), uvs[i], colour, Vec2(0.0f), Vec2(0.0f), {0, 0, 1, kind}};
    // The font sits on its own unit, so the picture slot is free; passing white_ lets letters
    // share a batch with the plain shapes around them.
    push(c, white_, clip);
  });
}

// An object's components are drawn in list order, so a later one lies on top.
void UiPass::widget(SceneObject& o, const UiPlacement& p, const ClipRect& clip) {
  for (const auto& component : o.components()) {
    if (!component->enabled()) continue;
    const Component* c = component.get();
    if (const auto* image = dynamic_cast<const Image*>(c)) {
      const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
      Vec2 to = p.max;
      if (image->fill == Image::Fill::Horizontal) to.x = p.min.x + (p.max.x - p.min.x) * f;
      if (image->fill == Image::Fill::Vertical) to.y = p.min.y + (p.max.y - p.min.y) * f;
      const float radial = image->fill == Image::Fill::Radial ? f : 1.0f;
      const GLuint texture = textureFor(image->picture);
      // An image with no usable picture counts as a plain shape, which also lets hidesScreen
      // accept it.
      shape(p, p.min, to, tinted(o, image->colour),
            {image->cornerRadius, image->ringThickness, radial, texture == white_ ? kShape : kPicture}, texture, clip);
    } else if (const auto* label = dynamic_cast<const Label*>(c)) {
      text(*label, p, tinted(o, label->colour), clip);
    } else if (const auto* slider = dynamic_cast<const Slider*>(c)) {
      const float radius = (p.max.y - p.min.y) / 2;
      shape(p, p.min, p.max, slider->background, {radius, 0, 1, kShape}, white_, clip);
      // Unlike a partly filled Image, the fill gets a placement of its own, so both its ends are
      // rounded. At fraction 0 it has no width and shape drops it.
      UiPlacement fill = p;
      fill.max.x = p.min.x + (p.max.x - p.min.x) * slider->fraction();
      shape(fill, fill.min, fill.max, slider->fillColour, {radius, 0, 1, kShape}, white_, clip);
    } else if (const auto* bar = dynamic_cast<const Scrollbar*>(c)) {
      const int axis = bar->vertical ? 1 : 0;
      const float thickness = (p.max - p.min)[1 - axis];
      shape(p, p.min, p.max, bar->background, {thickness / 2, 0, 1, kShape}, white_, clip);
      const float length = (p.max - p.min)[axis];
      const float handle = length * std::clamp(bar->size, 0.05f, 1.0f);
      UiPlacement h = p;
      // The handle travels over the length it doesn't occupy. With length 200 and size 0.25 it is
      // 50 long, and value 0.5 puts its start at 0.5 * 150 = 75. A vertical bar has value 0 at the
      // bottom.
      h.min[axis] = p.min[axis] + (length - handle) * std::clamp(bar->value, 0.0f, 1.0f);
      h.max[axis] = h.min[axis] + handle;
      shape(h, h.min, h.max, tinted(o, bar->handleColour), {thickness / 2, 0, 1, kShape}, white_, clip);
    }
  }
}

void UiPass::drawCanvas(SceneObject& root, const Canvas& canvas, Screen screen) {
  auto visit = [this](SceneObject& o, const UiPlacement& p, const ClipRect& clip) { widget(o, p, clip); };
  forEachWidget(root, canvas.placement(screen), ClipRect{}, visit);
}

void UiPass::draw(const World& world, Screen screen) {
  collect(world, screen);
  submit(screen);
}

void UiPass::collect(const World& world, Screen screen) {
  screen_ = screen;
  covered_ = false;
  canvases_.clear();
  world.forEachObject([&](SceneObject& o) {
    const Canvas* c = o.get<Canvas>();
    // A canvas nested under another is left out of the list, so it isn't started a second time as
    // a root.
    if (c && c->enabled() && o.activeInHierarchy() && !(o.parent() && canvasOf(*o.parent())))
      canvases_.push_back({c->sortOrder, canvases_.size(), &o});
  });
  // std::sort doesn't keep equal elements in order, hence the sequence: orders 1, 0, 1 come out as
  // the second, first and third canvas.
  std::sort(canvases_.begin(), canvases_.end(), [](const Listed& a, const Listed& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  vertices_.clear();
  batches_.clear();
  for (const Listed& c : canvases_) drawCanvas(*c.object, *c.object->get<Canvas>(), screen);
  // Frees the textures of pictures nobody holds any more. The predicate runs once per entry, so
  // deleting inside it is sound.
  std::erase_if(textures_, [](const Texture& t) {
    if (!t.picture.expired()) return false;
    glDeleteTextures(1, &t.name);
    return true;
  });
}

// Textures enter by name, not by content. The vertex count goes in before the vertices, so that
// lists of different length differ from the start.
void UiPass::sign(FrameSignature& signature) const {
  signature.add((static_cast<uint64_t>(screen_.width) << 32) | static_cast<uint32_t>(screen_.height));
  signature.add(static_cast<uint64_t>(fontTexture_));
  signature.add(static_cast<uint64_t>(vertices_.size()));
  for (const Vertex& v : vertices_) {
    signature.add(v.position);
    signature.add(v.uv);
    signature.add(v.colour);
    signature.add(v.local);
    signature.add(v.half);
    signature.add(v.params);
  }
  for (const Batch& b : batches_) {
    signature.add((static_cast<uint64_t>(b.first) << 32) ^ b.count);
    signature.add(static_cast<uint64_t>(b.texture));
    signature.add(glm::vec4(b.clip.min, b.clip.max));
  }
}

// Overwrites the collected widgets and the stored screen, so run it outside a collect and submit
// pair. Clearing at the end keeps the test quad out of a later submit.
void UiPass::warmUp() {
  vertices_.clear();
  batches_.clear();
  screen_ = {8, 8};
  UiPlacement p;
  p.min = Vec2(0.0f);
  p.max = Vec2(8.0f);
  shape(p, p.min, p.max, Colour(1.0f), {2, 0, 1, kShape}, white_, ClipRect{});
  const Screen screen{8, 8};
  submit(screen);
  vertices_.clear();
  batches_.clear();
}

void UiPass::submit(Screen screen) {
  // Reset before the early return, so an empty frame reports zero calls.
  drawCalls_ = 0;
  if (vertices_.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  if (bytes > capacity_) {
    // Growing at least twofold keeps reallocation rare: a capacity of 1000 that must hold 1200
    // becomes 2000.
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(glGetUniformLocation(program_, "u_screen"), static_cast<float>(screen.width),
              static_cast<float>(screen.height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTexture_ ? fontTexture_ : white_);
  // Unit 1 stays active through the loop, so the batches' textures land on u_picture.
  glActiveTexture(GL_TEXTURE1);
  glBindVertexArray(vertexArray_);
  glEnable(GL_SCISSOR_TEST);
  for (const Batch& b : batches_) {
    const Vec2 low = glm::max(b.clip.min, Vec2(0.0f));
    const Vec2 high = glm::min(b.clip.max, Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
    // glScissor rejects negative sizes, and an empty clip has nothing to draw.
    if (high.x <= low.x || high.y <= low.y) continue;
    glScissor(static_cast<GLint>(low.x), static_cast<GLint>(low.y), static_cast<GLsizei>(high.x - low.x + 0.5f),
              static_cast<GLsizei>(high.y - low.y + 0.5f));
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    drawCalls_++;
  }
  // Scissor and blending are switched off again and unit 0 is reselected; depth test and culling
  // stay off, so a pass that needs them must enable them.
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace vq::gl
