/*
 * Keeps a source's play state and passes each change on to the audio output when there is one.
 * Positions run on unscaled time: played_ sums the clip seconds of finished stretches and
 * resumedAt_ marks the start of the running one.
 */
#include "core/Audio.h"

#include "core/SceneObject.h"
#include "core/World.h"

namespace vq {

AudioOutput* AudioSource::output() const {
  return world().services().audio;
}

void AudioSource::setClip(const Clip& c) {
  clip = c.name;
  clipSeconds = c.seconds;
  recipe = c.recipe;
  loop = c.loops;
}

void AudioSource::play() {
  const double now = world().time().unscaledTime();
  // From Paused the clip goes on where it was, so it is neither counted nor rewound.
  if (state_ != State::Paused) {
    plays_++;
    played_ = 0;
  }
  state_ = State::Playing;
  resumedAt_ = now;
  if (AudioOutput* out = output()) out->play(*this);
}

void AudioSource::pause() {
  if (state_ != State::Playing) return;
  played_ += (world().time().unscaledTime() - resumedAt_) * pitch_;
  state_ = State::Paused;
  if (AudioOutput* out = output()) out->pause(*this);
}

void AudioSource::stop() {
  state_ = State::Stopped;
  played_ = 0;
  if (AudioOutput* out = output()) out->stop(*this);
}

bool AudioSource::isPlaying() const {
  // state_ stays Playing when a clip runs out, so its end is worked out below.
  if (state_ != State::Playing) return false;
  if (const AudioOutput* out = output()) return out->isPlaying(*this);
  if (loop) return true;
  return played_ + (world().time().unscaledTime() - resumedAt_) * pitch_ < clipSeconds;
}

void AudioSource::setPitch(float pitch) {
  if (state_ == State::Playing) {
    const double now = world().time().unscaledTime();
    // Banks the stretch at the old pitch: 2 s at pitch 1, then 2 s at 1.5, make 5 clip seconds,
    // not 6.
    played_ += (now - resumedAt_) * pitch_;
    resumedAt_ = now;
  }
  pitch_ = pitch;
  if (AudioOutput* out = output()) out->pitchChanged(*this);
}

void AudioSource::onStart() {
  if (AudioOutput* out = output()) out->prepare(*this);
}

void AudioSource::onDestroy() {
  if (AudioOutput* out = output()) out->forget(*this);
}

}  // namespace vq
