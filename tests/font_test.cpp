// Lettering: labels break between words at their width, align as asked, and turn
// characters the font has no glyph for into '?'; the baked atlas cached between starts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/gl/Font.h"
#include "platform/gl/Renderer.h"
#include "support/RunVelquor.h"

namespace {

class Lettering : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(vq::gl::kRegularFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    static vq::gl::FontAtlas atlas(vq::gl::kRegularFont, vq::gl::kBoldFont);
    font = &atlas;
  }
  // The glyph quads of a label in a rectangle.
  std::vector<vq::gl::PlacedGlyph> lay(const vq::Label& label, vq::Vec2 min, vq::Vec2 max) const {
    std::vector<vq::gl::PlacedGlyph> out;
    font->layout(label, min, max, [&](const vq::gl::PlacedGlyph& g) { out.push_back(g); });
    return out;
  }
  const vq::gl::FontAtlas* font = nullptr;
};

TEST_F(Lettering, BreaksLinesBetweenWordsAtTheWidth) {
  vq::Label label;
  label.text = "Try again later!";
  label.fontSize = 40.0f;
  const float oneLine = font->measure(label.text, false) * label.fontSize / vq::gl::FontAtlas::kLineHeight;
  const auto wide = lay(label, {0, 0}, {oneLine + 10, 200});
  const auto narrow = lay(label, {0, 0}, {oneLine * 0.6f, 200});
  ASSERT_EQ(wide.size(), 14u);  // the letters without the spaces
  ASSERT_EQ(narrow.size(), 14u);
  float lowest = 1e9f, highest = -1e9f;
  for (const auto& g : narrow) {
    lowest = std::min(lowest, g.min.y);
    highest = std::max(highest, g.max.y);
    EXPECT_LE(g.max.x, oneLine * 0.6f + 1.0f);
  }
  EXPECT_GT(highest - lowest, 1.5f * label.fontSize);  // two lines
}

TEST_F(Lettering, AlignsWithinTheRectangle) {
  vq::Label label;
  label.text = "88";
  label.fontSize = 50.0f;
  struct Case {
    vq::Label::Align horizontal, vertical;
    float x, y;  // where the text's box should touch: 0 start, 1 end, 0.5 centred
  };
  const Case cases[] = {{vq::Label::Align::Start, vq::Label::Align::End, 0.0f, 1.0f},
                        {vq::Label::Align::Centre, vq::Label::Align::Centre, 0.5f, 0.5f},
                        {vq::Label::Align::End, vq::Label::Align::Start, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    label.horizontal = c.horizontal;
    label.vertical = c.vertical;
    const auto glyphs = lay(label, {100, 100}, {600, 300});
    ASSERT_EQ(glyphs.size(), 2u);
    const float left = glyphs[0].min.x, right = glyphs[1].max.x;
    const float gap = 500.0f - (right - left);
    EXPECT_NEAR(left - 100.0f, gap * c.x, 12.0f);
    const float middle = (glyphs[0].min.y + glyphs[0].max.y) / 2;
    EXPECT_NEAR(middle, 100.0f + 25.0f + 150.0f * c.y, 14.0f);
  }
}

TEST_F(Lettering, ShowsUnknownCharactersAsQuestionMarks) {
  const vq::gl::Glyph& question = font->glyph('?', false);
  size_t i = 0;
  const std::string vietnamese = "\xe1\xbb\x87";  // U+1EC7, not in Latin-1
  EXPECT_EQ(&font->glyph(vq::gl::nextCodepoint(vietnamese, i), false), &question);
  EXPECT_EQ(i, 3u);
  i = 0;
  EXPECT_EQ(vq::gl::nextCodepoint("\xe9", i), static_cast<uint32_t>('?'));  // a stray Latin-1 byte
  i = 0;
  EXPECT_EQ(vq::gl::nextCodepoint("\xc3\xa9", i), 0xE9u);
  EXPECT_NE(&font->glyph(0xE9u, true), &font->glyph('?', true));
}

namespace fs = std::filesystem;

// The baked atlas kept between starts: whatever the cache file holds, the atlas a start
// gets is the one a fresh bake of the same font files makes.
class FontCache : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(vq::gl::kRegularFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    static const vq::gl::FontAtlas baked(vq::gl::kRegularFont, vq::gl::kBoldFont);
    fresh = &baked;
  }
  vq::gl::FontAtlas load() const { return vq::gl::FontAtlas::cached(vq::gl::kRegularFont, vq::gl::kBoldFont, file); }

  testsupport::TempDir dir;
  const fs::path file = dir / "font-atlas.bin";
  const vq::gl::FontAtlas* fresh = nullptr;
};

TEST_F(FontCache, GivesTheFreshBakeWhenWrittenAndWhenRead) {
  EXPECT_TRUE(load() == *fresh);
  ASSERT_GT(fs::file_size(file), static_cast<uintmax_t>(fresh->width() * fresh->height()));
  const auto written = fs::last_write_time(file);
  EXPECT_TRUE(load() == *fresh);
  EXPECT_EQ(fs::last_write_time(file), written);  // read, not baked and written again
}

TEST_F(FontCache, BakesAgainOverADamagedFile) {
  load();
  const std::string good = testsupport::readFile(file);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string flippedPixel = good, otherVersion = good, otherHeight = good;
  flippedPixel[good.size() - 100] ^= 0x10;
  otherVersion[4] ^= 0x01;
  // The height follows the magic, the version, the key and the width.
  uint32_t keySize = 0;
  std::memcpy(&keySize, good.data() + 8, 4);
  const int32_t height = fresh->height() == 1024 ? 512 : fresh->height() * 2;
  std::memcpy(otherHeight.data() + 16 + keySize, &height, 4);
  const Case cases[] = {{"empty", ""},
                        {"not a cache", std::string(good.size(), 'x')},
                        {"cut short", good.substr(0, good.size() - 1)},
                        {"one pixel changed", flippedPixel},
                        {"another version", otherVersion},
                        {"another height", otherHeight}};
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_TRUE(load() == *fresh) << c.what;
    EXPECT_EQ(testsupport::readFile(file), good) << c.what;
  }
  // A folder in its place: baked, and not kept.
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_TRUE(load() == *fresh);
}

TEST_F(FontCache, BakesAgainWhenTheFontFilesChange) {
  // A font package update: the same path, another file.
  const fs::path regular = dir / "regular.ttf";
  fs::copy_file(vq::gl::kRegularFont, regular);
  vq::gl::FontAtlas::cached(regular, vq::gl::kBoldFont, file);
  fs::copy_file(vq::gl::kBoldFont, regular, fs::copy_options::overwrite_existing);
  EXPECT_TRUE(vq::gl::FontAtlas::cached(regular, vq::gl::kBoldFont, file) ==
              vq::gl::FontAtlas(vq::gl::kBoldFont, vq::gl::kBoldFont));
  // Other files under the cache of these.
  EXPECT_TRUE(load() == *fresh);
}

}  // namespace
