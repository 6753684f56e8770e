// The game's sounds: each synthesised as long as its clip says, loud enough to hear but
// never clipped, the music looping without a click at the seam; and a source hands its
// clip to the audio output before it first plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/Audio.h"
#include "core/World.h"
#include "platform/audio/Synth.h"
#include "ui/Soundclips.h"

namespace {

std::vector<int16_t> synthesize(const vq::Clip& clip) {
  return vq::audio::synthesize(clip.recipe, clip.seconds, clip.loops);
}

TEST(Sounds, EveryClipHasItsLengthAndIsHeard) {
  std::vector<vq::Clip> clips(soundclips::kAll.begin(), soundclips::kAll.end());
  clips.insert(clips.end(), soundclips::kOnTrack.begin(), soundclips::kOnTrack.end());
  std::set<vq::SoundRecipe> recipes;
  for (const vq::Clip& clip : clips) {
    recipes.insert(clip.recipe);
    const std::vector<int16_t> s = synthesize(clip);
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
  EXPECT_EQ(recipes.size(), clips.size()) << "two clips sound the same";
  EXPECT_TRUE(vq::audio::synthesize(vq::SoundRecipe::Chime, 0.0f, false).empty());
}

TEST(Sounds, TheMusicLoopsWithoutASeam) {
  ASSERT_TRUE(soundclips::kMusic.loops);
  const std::vector<int16_t> s = synthesize(soundclips::kMusic);
  // The step across the seam is no bigger than the steps inside the tune.
  int largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  // One-shot sounds fade to silence at their end.
  EXPECT_LT(std::abs(synthesize(soundclips::kCoin).back()), 600);
  EXPECT_LT(std::abs(synthesize(soundclips::kTrainHorn).back()), 600);
}

TEST(Sounds, AreTheSameEveryTime) {
  EXPECT_EQ(synthesize(soundclips::kSwipe), synthesize(soundclips::kSwipe));
}

// Writes down what the sources ask of it.
struct RecordingOutput : vq::AudioOutput {
  std::vector<std::string> calls;
  void prepare(const vq::AudioSource& s) override { calls.push_back("prepare " + s.clip); }
  void play(vq::AudioSource& s) override { calls.push_back("play " + s.clip); }
  void pause(vq::AudioSource&) override {}
  void stop(vq::AudioSource&) override {}
  void pitchChanged(vq::AudioSource&) override {}
  bool isPlaying(const vq::AudioSource&) const override { return true; }
  void forget(vq::AudioSource& s) override { calls.push_back("forget " + s.clip); }
};

TEST(Sounds, ASourcePreparesItsClipBeforeItFirstPlays) {
  RecordingOutput output;
  vq::World world;
  world.services().audio = &output;
  vq::SceneObject& o = world.create("Getitem");
  auto& source = o.add<vq::AudioSource>();
  source.setClip(soundclips::kPickUp);
  EXPECT_EQ(source.clip, "Getitem");
  EXPECT_EQ(source.clipSeconds, soundclips::kPickUp.seconds);
  EXPECT_EQ(source.recipe, vq::SoundRecipe::Sparkle);
  EXPECT_FALSE(source.loop);
  world.frame(1 / 60.0f);
  source.play();
  world.destroy(o);
  world.frame(1 / 60.0f);
  EXPECT_EQ(output.calls, (std::vector<std::string>{"prepare Getitem", "play Getitem", "forget Getitem"}));
}

}  // namespace
