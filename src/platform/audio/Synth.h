#pragma once
// The sound recipes made from oscillators, noise and envelopes: mono 16-bit samples of
// exactly the length asked for.
#include <cstdint>
#include <vector>

#include "core/Audio.h"

namespace vq::audio {

inline constexpr int kSampleRate = 44100;

// A loop wraps the tails of its last notes round to its start. Empty for no length.
std::vector<int16_t> synthesize(SoundRecipe recipe, float seconds, bool loops, int sampleRate = kSampleRate);

}  // namespace vq::audio
