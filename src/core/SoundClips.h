#pragma once
// The game's sounds, synthesised at start-up by the audio output: one clip for each audio
// source of the sound manager, named like the source's object. Set AudioSource::clip to a
// name and clipSeconds to its length.
#include <array>
#include <string_view>

namespace vq::clips {

struct Clip {
  std::string_view name;
  float seconds;
  bool loops = false;  // written to loop without a seam
};

inline constexpr Clip kMusic{"backgroud", 16.0f, true};  // the background tune, 120 beats a minute
inline constexpr Clip kSiren{"police", 2.4f};             // the chaser's police siren
inline constexpr Clip kSwipe{"slide", 0.32f};             // a whoosh: lane change, jump, roll
inline constexpr Clip kCoin{"coin", 0.45f};               // a two-note chime
inline constexpr Clip kShake{"rung", 0.6f};               // a low rumble under the camera shake
inline constexpr Clip kPickUp{"Getitem", 0.8f};           // a rising sparkle
inline constexpr Clip kClick{"Uiclick", 0.08f};           // a button's tick
inline constexpr Clip kRevive{"PlayAgian", 1.4f};         // a swelling major chord
inline constexpr Clip kNewBest{"newhighscore", 2.2f};     // a short fanfare

inline constexpr std::array kAll{kMusic, kSiren, kSwipe, kCoin, kShake, kPickUp, kClick, kRevive, kNewBest};

// The clip of that name, or null.
constexpr const Clip* find(std::string_view name) {
  for (const Clip& c : kAll)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace vq::clips
