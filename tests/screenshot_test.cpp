// Screenshots: the PNG written for a frame decodes to the frame's pixels.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <memory>

#include "platform/gl/Renderer.h"
#include "support/RunVelquor.h"

namespace {

TEST(Screenshot, DecodesToTheFramesPixels) {
  // Smooth runs as the game's frames have, and noise that no filter predicts.
  vq::Picture frame;
  frame.width = 61;
  frame.height = 37;
  frame.rgba.resize(static_cast<size_t>(frame.width * frame.height) * 4);
  uint32_t noise = 12345;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      uint8_t* p = &frame.rgba[static_cast<size_t>(y * frame.width + x) * 4];
      noise = noise * 1664525u + 1013904223u;
      p[0] = static_cast<uint8_t>(x * 4);
      p[1] = static_cast<uint8_t>(y * 6 + x);
      p[2] = x > frame.width / 2 ? static_cast<uint8_t>(noise >> 24) : 200;
      p[3] = 255;
    }
  testsupport::TempDir dir;
  ASSERT_TRUE(vq::gl::savePng(frame, dir / "frame.png"));

  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load((dir / "frame.png").c_str(), &width, &height, &channels, 4), stbi_image_free);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(width, frame.width);
  EXPECT_EQ(height, frame.height);
  EXPECT_EQ(channels, 3);  // opaque frames need no alpha
  EXPECT_TRUE(std::equal(frame.rgba.begin(), frame.rgba.end(), decoded.get()));
}

TEST(Screenshot, SaysWhenItCannotWrite) {
  testsupport::TempDir dir;
  vq::Picture frame;
  frame.width = frame.height = 2;
  frame.rgba.assign(16, 255);
  EXPECT_FALSE(vq::gl::savePng(frame, dir / "no-such-folder" / "frame.png"));
}

}  // namespace
