#pragma once
// The game's sounds made from oscillators, noise and envelopes: mono 16-bit samples of
// exactly the clip's length (core/SoundClips.h).
#include <cstdint>
#include <string_view>
#include <vector>

namespace vq::audio {

inline constexpr int kSampleRate = 44100;

// Empty for a name that is not one of the game's clips.
std::vector<int16_t> synthesize(std::string_view clip, int sampleRate = kSampleRate);

}  // namespace vq::audio
