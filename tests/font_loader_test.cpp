// The font of a start that does not wait: a first start bakes it on a thread and keeps
// it in the cache, even when the game ends before taking it; later starts have it at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gl/FontLoader.h"
#include "support/RunVelquor.h"

namespace {

namespace fs = std::filesystem;

class GameFontLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(vq::gl::kRegularFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
  testsupport::TempDir dir;
};

TEST_F(GameFontLoader, BakesOnceThenReadsTheCacheAtOnce) {
  std::unique_ptr<vq::gl::FontAtlas> baked;
  {
    vq::gl::GameFontLoader loader(dir.path());
    baked = loader.take(true);
    ASSERT_NE(baked, nullptr);
    EXPECT_FALSE(loader.pending());
    EXPECT_EQ(loader.take(true), nullptr) << "taken once";
  }
  ASSERT_TRUE(fs::exists(dir / "font-atlas.bin"));

  vq::gl::GameFontLoader next(dir.path());
  ASSERT_TRUE(next.pending());
  const std::unique_ptr<vq::gl::FontAtlas> read = next.take(false);
  ASSERT_NE(read, nullptr) << "no waiting when the cache holds the bake";
  EXPECT_TRUE(*read == *baked);
}

TEST_F(GameFontLoader, AGameEndingBeforeTheBakeStillKeepsIt) {
  { vq::gl::GameFontLoader loader(dir.path()); }
  EXPECT_GT(fs::file_size(dir / "font-atlas.bin"), 1u << 19);
}

}  // namespace
