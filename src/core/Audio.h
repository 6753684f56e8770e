#pragma once
// Audio sources. Without an audio output (headless, or no device) a source plays nothing
// but keeps its state, so the game and its tests behave the same.
#include <string>

#include "core/Component.h"

namespace vq {

class AudioSource;

// The platform's sound output (OpenAL); reached through World::services().audio.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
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
  std::string clip;         // name of one of the game's synthesised sounds
  float clipSeconds = 1.0f;  // its length, for is-playing without an output
  bool loop = false;
  float volume = 1.0f;

  void play();
  void pause();
  void stop();
  bool isPlaying() const;
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  // How many times play() started the clip from its beginning.
  int plays() const { return plays_; }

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
