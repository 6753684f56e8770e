#pragma once
// The game's lettering: DejaVu Sans, regular and bold, as signed-distance glyphs in one
// single-channel atlas (sharp at any size), and the layout of a label's text in its
// rectangle. Covers Latin-1; other characters show as '?'.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "core/Widgets.h"

namespace vq::gl {

inline constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Glyph {
  Vec2 min{0.0f}, max{0.0f};      // quad around the pen position, atlas pixels, y up
  Vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas, v down
  float advance = 0.0f;           // atlas pixels
  bool operator==(const Glyph&) const = default;
};

// A glyph quad placed by the layout, in the label's reference pixels.
struct PlacedGlyph {
  Vec2 min, max;
  Vec2 uvMin, uvMax;
};

class FontAtlas {
 public:
  static constexpr float kLineHeight = 44.0f;  // atlas pixels from one line to the next
  static constexpr int kPadding = 5;           // atlas pixels of distance field around each glyph
  static constexpr float kDistancePerTexel = 128.0f / kPadding / 255.0f;  // field change per texel, 0-1 units

  // Bakes the atlas from the two font files; throws std::runtime_error when one cannot be used.
  FontAtlas(const std::string& regularPath, const std::string& boldPath);
  // The atlas of the two font files from the cache file when it holds their bake (same
  // files, sizes and times, same atlas parameters), else baked and written there for the
  // next start. Throws as the constructor does; a cache that cannot be written is logged.
  static FontAtlas cached(const std::string& regularPath, const std::string& boldPath,
                          const std::filesystem::path& cacheFile);
  // The two halves of that: the atlas from the cache file when it holds their bake, and
  // the writing of a bake of the two files (logged when it cannot be written).
  static std::optional<FontAtlas> fromCache(const std::string& regularPath, const std::string& boldPath,
                                            const std::filesystem::path& cacheFile);
  void saveCache(const std::string& regularPath, const std::string& boldPath,
                 const std::filesystem::path& cacheFile) const;
  bool operator==(const FontAtlas&) const = default;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Frees the pixels once they are in a texture; the glyphs and the layout stay.
  void releasePixels() { std::vector<uint8_t>().swap(pixels_); }
  const Glyph& glyph(uint32_t codepoint, bool bold) const;
  // Kerning is left out: DejaVu's pairs are small at menu sizes.
  float measure(std::string_view text, bool bold) const;

  // Lays a label's text out in its rectangle (reference pixels), calling emit for each
  // visible glyph. Allocates nothing.
  template <class F>
  void layout(const Label& label, Vec2 rectMin, Vec2 rectMax, F&& emit) const;

 private:
  static constexpr uint32_t kFirst = 32, kLast = 255;
  struct Face {
    std::array<Glyph, kLast - kFirst + 1> glyphs{};
    bool operator==(const Face&) const = default;
  };
  static constexpr int kWidth = 1024;

  FontAtlas() = default;
  // The atlas's parameters, part of the cache's key.
  static std::string parameters();
  // The cache file's bytes for this atlas baked under `key`, and the atlas they hold
  // (none unless every size, the key and the checksum match).
  std::string cacheBytes(std::string_view key) const;
  static std::optional<FontAtlas> fromCacheBytes(std::string_view bytes, std::string_view key);

  // The end of the line that starts at `begin` when it must fit `maxWidth` atlas pixels;
  // `next` is where the following line starts.
  size_t lineEnd(std::string_view text, size_t begin, float maxWidth, bool bold, size_t& next) const;

  int width_ = kWidth, height_ = 0;
  std::vector<uint8_t> pixels_;
  Face faces_[2];
  float ascent_ = 0.0f;   // atlas pixels above the baseline
  float descent_ = 0.0f;  // atlas pixels below it
};

// The game's lettering from kRegularFont and kBoldFont, through the cache in cacheDir
// when one is given; null (and logged) when the fonts cannot be used.
std::unique_ptr<FontAtlas> loadGameFont(const std::filesystem::path& cacheDir = {});

// The next code point of UTF-8 text at i (advanced past it); bad bytes read as '?'.
uint32_t nextCodepoint(std::string_view text, size_t& i);

template <class F>
void FontAtlas::layout(const Label& label, Vec2 rectMin, Vec2 rectMax, F&& emit) const {
  const std::string_view text = label.text;
  if (text.empty()) return;
  const float k = label.fontSize / kLineHeight;
  const float maxWidth = label.wrap ? (rectMax.x - rectMin.x) / k : 1e30f;
  size_t lines = 0;
  for (size_t begin = 0, next = 0; begin < text.size(); begin = next, ++lines)
    lineEnd(text, begin, maxWidth, label.bold, next);
  if (text.back() == '\n') lines++;

  const float blockHeight = static_cast<float>(lines) * label.fontSize;
  float top = rectMax.y;
  if (label.vertical == Label::Align::Centre) top = (rectMin.y + rectMax.y + blockHeight) / 2;
  if (label.vertical == Label::Align::Start) top = rectMin.y + blockHeight;
  // Each line's letters (ascent to descent) sit in the middle of the line.
  float baseline = top - (label.fontSize - (ascent_ + descent_) * k) / 2 - ascent_ * k;

  for (size_t begin = 0, next = 0; begin < text.size(); begin = next, baseline -= label.fontSize) {
    const size_t end = lineEnd(text, begin, maxWidth, label.bold, next);
    const std::string_view line = text.substr(begin, end - begin);
    const float w = measure(line, label.bold) * k;
    float x = rectMin.x;
    if (label.horizontal == Label::Align::Centre) x = (rectMin.x + rectMax.x - w) / 2;
    if (label.horizontal == Label::Align::End) x = rectMax.x - w;
    for (size_t i = 0; i < line.size();) {
      const Glyph& g = glyph(nextCodepoint(line, i), label.bold);
      if (g.max.x > g.min.x)
        emit(PlacedGlyph{Vec2(x, baseline) + g.min * k, Vec2(x, baseline) + g.max * k, g.uvMin, g.uvMax});
      x += g.advance * k;
    }
  }
}

}  // namespace vq::gl
