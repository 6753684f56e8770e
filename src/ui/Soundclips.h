#pragma once
// The game's sounds: one child of "Soundmanager" for each, named like its clip, and how
// the audio output makes it.
#include <array>

#include "core/Audio.h"

namespace soundclips {

using vq::SoundRecipe;

inline constexpr vq::Clip kMusic{"backgroud", 16.0f, SoundRecipe::Tune, true};  // the background tune
inline constexpr vq::Clip kSiren{"police", 2.4f, SoundRecipe::Siren};           // the chaser's police siren
inline constexpr vq::Clip kSwipe{"slide", 0.32f, SoundRecipe::Whoosh};          // lane change, jump, roll
inline constexpr vq::Clip kCoin{"coin", 0.45f, SoundRecipe::Chime};
inline constexpr vq::Clip kShake{"rung", 0.6f, SoundRecipe::Rumble};  // under the camera shake
inline constexpr vq::Clip kPickUp{"Getitem", 0.8f, SoundRecipe::Sparkle};
inline constexpr vq::Clip kClick{"Uiclick", 0.08f, SoundRecipe::Tick};     // a button
inline constexpr vq::Clip kRevive{"PlayAgian", 1.4f, SoundRecipe::Swell};  // revive, a crash on the board
inline constexpr vq::Clip kNewBest{"newhighscore", 2.2f, SoundRecipe::Fanfare};

inline constexpr std::array kAll{kMusic, kSiren, kSwipe, kCoin, kShake, kPickUp, kClick, kRevive, kNewBest};

// Sounds of the track's own objects, on their own audio sources: the moving train's horn
// as it starts to drive at the character. (The coin's pop plays kCoin at the coin pitch.)
inline constexpr vq::Clip kTrainHorn{"trainhorn", 1.6f, SoundRecipe::Horn};
inline constexpr std::array kOnTrack{kTrainHorn};

}  // namespace soundclips
