// The synthesised sounds: each as long as the clip table says, loud enough to hear but
// never clipped, and the music loops without a click at the seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/SoundClips.h"
#include "platform/audio/Synth.h"

namespace {

TEST(Sounds, EveryClipHasItsLengthAndIsHeard) {
  for (const vq::clips::Clip& clip : vq::clips::kAll) {
    const std::vector<int16_t> s = vq::audio::synthesize(clip.name);
    EXPECT_NEAR(static_cast<double>(s.size()) / vq::audio::kSampleRate, clip.seconds, 1e-3) << clip.name;
    int peak = 0;
    double energy = 0;
    for (int16_t v : s) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
      energy += static_cast<double>(v) * v;
    }
    EXPECT_GT(peak, 20000) << clip.name;
    EXPECT_LT(peak, 32767) << clip.name;
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 1500.0) << clip.name;
  }
  EXPECT_TRUE(vq::audio::synthesize("no such clip").empty());
  EXPECT_EQ(vq::clips::find("slide"), &vq::clips::kAll[2]);
}

TEST(Sounds, TheMusicLoopsWithoutASeam) {
  const std::vector<int16_t> s = vq::audio::synthesize(vq::clips::kMusic.name);
  ASSERT_TRUE(vq::clips::kMusic.loops);
  // The step across the seam is no bigger than the steps inside the tune.
  int largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  // One-shot sounds fade to silence at their end.
  const std::vector<int16_t> coin = vq::audio::synthesize(vq::clips::kCoin.name);
  EXPECT_LT(std::abs(coin.back()), 600);
}

TEST(Sounds, AreTheSameEveryTime) {
  EXPECT_EQ(vq::audio::synthesize(vq::clips::kSwipe.name), vq::audio::synthesize(vq::clips::kSwipe.name));
}

}  // namespace
