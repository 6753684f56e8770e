#pragma once
// Audio sources and the clips they play. Without an audio output (headless, or no device)
// a source plays nothing but keeps its state, so the game and its tests behave the same.
#include <string>
#include <string_view>

#include "core/Component.h"

namespace vq {

class AudioSource;

// The sounds the audio output synthesises from oscillators, noise and envelopes.
enum class SoundRecipe {
  Tune,     // eight bars of drums, bass, chords and a lead, 16 s at 120 beats a minute
  Siren,    // two tones a fifth apart, in turn every 0.4 s
  Whoosh,   // filtered noise that rises and falls
  Chime,    // two bell notes
  Rumble,   // a low thump under filtered noise
  Sparkle,  // five rising bell notes
  Tick,     // a short click
  Swell,    // a major chord swelling in and ringing out
  Fanfare,  // a short brass melody in chords
  Horn,     // a train's two-note horn over the rumble of its wheels
};

// A clip as the game names it: the output makes its sound once per name.
struct Clip {
  std::string_view name;
  float seconds = 1.0f;
  SoundRecipe recipe = SoundRecipe::Tick;
  bool loops = false;  // written to loop without a seam
};

// The platform's sound output (OpenAL); reached through World::services().audio.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // The source's clip will be played: make its sound now rather than at the first play.
  virtual void prepare(const AudioSource& source) = 0;
  virtual void play(AudioSource& source) = 0;  // from the start, or on from a pause
  virtual void pause(AudioSource& source) = 0;
  virtual void stop(AudioSource& source) = 0;
  virtual void pitchChanged(AudioSource& source) = 0;
  virtual bool isPlaying(const AudioSource& source) const = 0;
  // The source is going away: release what was held for it.
  virtual void forget(AudioSource& source) = 0;
};

class AudioSource : public ComponentOf<AudioSource> {
 public:
  std::string clip;          // the clip's name
  float clipSeconds = 1.0f;  // its length, for is-playing without an output
  SoundRecipe recipe = SoundRecipe::Tick;
  bool loop = false;
  float volume = 1.0f;

  // Plays `c` from now on: its name, length and sound, looping if it is written to.
  void setClip(const Clip& c);
  void play();
  void pause();
  void stop();
  bool isPlaying() const;
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  // How many times play() started the clip from its beginning.
  int plays() const { return plays_; }

  void onStart() override;
  void onDestroy() override;

 private:
  AudioOutput* output() const;
  enum class State { Stopped, Playing, Paused } state_ = State::Stopped;
  float pitch_ = 1.0f;
  int plays_ = 0;
  // Without an output: clip seconds already played, and when the current stretch began.
  double played_ = 0;
  double resumedAt_ = 0;
};

}  // namespace vq
