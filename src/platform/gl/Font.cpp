/*
 * Bakes two font files into one distance-field atlas, then measures text and breaks it into lines
 * against that atlas. The constructor packs each glyph's bitmap while recording its quad and pen
 * position, sizes the atlas once packing ends, then copies the bitmaps in and scales the texture
 * coordinates. Measuring and line breaking decode UTF-8 one code point at a time and sum advances
 * in atlas pixels, so callers convert their widths to that scale first. The loader turns a failed
 * bake into a logged null.
 */
#include "platform/gl/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/Log.h"

namespace vq::gl {

namespace {
std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the font " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool isBreak(char c) {
  return c == ' ' || c == '\n';
}
}  // namespace

uint32_t nextCodepoint(std::string_view text, size_t& i) {
  const auto c = static_cast<unsigned char>(text[i++]);
  if (c < 0x80) return c;
  int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (more < 0) return '?';
  // The longer the sequence, the fewer payload bits its lead byte has. For C3 A9, more is 1, the
  // mask is 0x1F, and 3 << 6 | 0x29 gives 0xE9.
  uint32_t cp = c & (0x3Fu >> more);
  for (; more > 0; --more) {
    // The offending byte is not consumed, so the next call starts on it and a cut-off sequence
    // doesn't swallow the character after it.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
  }
  return cp;
}

FontAtlas::FontAtlas(const std::string& regularPath, const std::string& boldPath) {
  struct Bitmap {
    unsigned char* pixels;
    int w, h, x, y;
  };
  std::vector<Bitmap> bitmaps;
  const std::string paths[2] = {regularPath, boldPath};
  // Shelf packing: glyphs left to right in rows as high as their tallest.
  int penX = 1, penY = 1, rowHeight = 0;
  for (int style = 0; style < 2; ++style) {
    // Must outlive the glyph loop: stb_truetype keeps a pointer into these bytes rather than a
    // copy.
    const std::vector<unsigned char> file = readFile(paths[style]);
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)))
      throw std::runtime_error("not a font: " + paths[style]);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // descent is negative in font units, so subtracting it adds: 1900, -500 and gap 0 give 44 /
    // 2400.
    const float scale = kLineHeight / static_cast<float>(ascent - descent + gap);
    if (style == 0) {
      ascent_ = static_cast<float>(ascent) * scale;
      descent_ = static_cast<float>(-descent) * scale;
    }
    for (uint32_t cp = kFirst; cp <= kLast; ++cp) {
      Glyph& g = faces_[style].glyphs[cp - kFirst];
      if (cp >= 127 && cp < 160) continue;
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &bearing);
      g.advance = static_cast<float>(advance) * scale;
      Bitmap b{};
      // The outline sits at 128 and the field falls 25.6 per pixel, reaching 0 at the 5 pixels of
      // padding.
      b.pixels = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), kPadding, 128, 128.0f / kPadding, &b.w, &b.h,
                                       &b.x, &b.y);
      // A space has no bitmap but keeps its advance; its empty quad makes layout skip drawing it.
      if (!b.pixels) continue;
      if (penX + b.w + 1 > width_) {
        penX = 1;
        penY += rowHeight + 1;
        rowHeight = 0;
      }
      // Flips stb's y-down offsets, so it must run before b.x and b.y are reused as the atlas
      // position. With y -30 and h 40, the quad spans -10 to 30.
      g.min = {static_cast<float>(b.x), static_cast<float>(-b.y - b.h)};
      g.max = {static_cast<float>(b.x + b.w), static_cast<float>(-b.y)};
      // Where the glyph goes; uv is finished once the atlas height is known.
      g.uvMin = {static_cast<float>(penX), static_cast<float>(penY)};
      g.uvMax = {static_cast<float>(penX + b.w), static_cast<float>(penY + b.h)};
      b.x = penX;
      b.y = penY;
      bitmaps.push_back(b);
      penX += b.w + 1;
      rowHeight = std::max(rowHeight, b.h);
    }
  }
  height_ = 1;
  while (height_ < penY + rowHeight + 1) height_ *= 2;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  for (const Bitmap& b : bitmaps) {
    for (int row = 0; row < b.h; ++row)
      std::copy_n(b.pixels + row * b.w, b.w, pixels_.begin() + (b.y + row) * width_ + b.x);
    stbtt_FreeSDF(b.pixels, nullptr);
  }
  const Vec2 texel{1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)};
  for (Face& face : faces_)
    for (Glyph& g : face.glyphs) {
      g.uvMin *= texel;
      g.uvMax *= texel;
    }
}

std::unique_ptr<FontAtlas> loadGameFont(const std::filesystem::path& cacheDir) {
  try {
    if (cacheDir.empty()) return std::make_unique<FontAtlas>(kRegularFont, kBoldFont);
    return std::make_unique<FontAtlas>(FontAtlas::cached(kRegularFont, kBoldFont, cacheDir / "font-atlas.bin"));
  } catch (const std::exception& e) {
    log("Labels are not drawn: ", e.what());
    return nullptr;
  }
}

const Glyph& FontAtlas::glyph(uint32_t codepoint, bool bold) const {
  const Face& face = faces_[bold ? 1 : 0];
  if (codepoint < kFirst || codepoint > kLast || (codepoint >= 127 && codepoint < 160)) codepoint = '?';
  return face.glyphs[codepoint - kFirst];
}

float FontAtlas::measure(std::string_view text, bool bold) const {
  float w = 0.0f;
  for (size_t i = 0; i < text.size();) w += glyph(nextCodepoint(text, i), bold).advance;
  return w;
}

size_t FontAtlas::lineEnd(std::string_view text, size_t begin, float maxWidth, bool bold, size_t& next) const {
  float width = 0.0f;
  size_t lastBreak = std::string_view::npos;
  for (size_t i = begin; i < text.size();) {
    if (text[i] == '\n') {
      next = i + 1;
      return i;
    }
    if (text[i] == ' ') lastBreak = i;
    const size_t at = i;
    width += glyph(nextCodepoint(text, i), bold).advance;
    // The first character is accepted even when too wide, so a line always advances. Spaces may
    // overhang the edge.
    if (width > maxWidth && at > begin && !isBreak(text[at])) {
      // Break at the last space, or inside a word too long for a line of its own.
      const size_t end = lastBreak != std::string_view::npos ? lastBreak : at;
      // With advances of 10 and a limit of 35, "ab cd" ends at 2 and resumes at 3.
      next = end;
      while (next < text.size() && text[next] == ' ') ++next;
      return end;
    }
  }
  next = text.size();
  return text.size();
}

}  // namespace vq::gl
