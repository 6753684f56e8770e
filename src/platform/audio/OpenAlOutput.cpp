/*
 * Clips are synthesised into AL buffers shared by clip name, while each AudioSource that plays
 * gets an AL source of its own, kept in voices_ under its address. play() obtains both through
 * sourceFor(), which calls bufferFor(); the other controls do nothing for a source that has not
 * played. As the key is an address, forget() must come before an AudioSource goes away, or a later
 * one at the same address would take over its voice.
 */
#include "platform/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "core/Log.h"
#include "platform/audio/Synth.h"

namespace vq::audio {

std::unique_ptr<OpenAlOutput> OpenAlOutput::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log("No audio device: the game plays silently");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // The context may exist and still fail to become current, so it is destroyed here, before the
    // device it belongs to.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    log("The audio device cannot be used: the game plays silently");
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not reach it. From here the object owns
  // both handles.
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context));
}

OpenAlOutput::OpenAlOutput(void* device, void* context) : device_(device), context_(context) {}

OpenAlOutput::~OpenAlOutput() {
  // Sources go before buffers, because AL refuses to delete a buffer still attached to a source.
  // Both need the context current, so it is released only afterwards.
  for (auto& [source, voice] : voices_) alDeleteSources(1, &voice.name);
  for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlOutput::bufferFor(const AudioSource& source) {
  // Only the name is compared, so the first source to use a clip name settles its recipe, length
  // and looping for all later ones.
  if (auto it = buffers_.find(source.clip); it != buffers_.end()) return it->second;
  const std::vector<int16_t> samples = synthesize(source.recipe, source.clipSeconds, source.loop);
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // AL copies the samples, so the vector may end with this function. The size is in bytes: 1000
  // samples are passed as 2000.
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               kSampleRate);
  buffers_.emplace(source.clip, buffer);
  return buffer;
}

void OpenAlOutput::prepare(const AudioSource& source) {
  bufferFor(source);
}

unsigned OpenAlOutput::sourceFor(AudioSource& source) {
  const unsigned buffer = bufferFor(source);
  auto it = voices_.find(&source);
  if (it == voices_.end()) {
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) return 0;
    it = voices_.emplace(&source, Voice{name, ""}).first;
  }
  Voice& v = it->second;
  if (v.clip != source.clip) {
    // AL does not let the buffer of a playing or paused source be changed, so it is stopped first.
    alSourceStop(v.name);
    alSourcei(v.name, AL_BUFFER, static_cast<ALint>(buffer));
    v.clip = source.clip;
  }
  return v.name;
}

void OpenAlOutput::play(AudioSource& source) {
  const unsigned s = sourceFor(source);
  if (!s) return;
  alSourcei(s, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
  alSourcef(s, AL_GAIN, source.volume);
  // AL accepts only a positive pitch, so zero or less starts at normal speed; pitchChanged()
  // ignores such values and keeps the last pitch set.
  alSourcef(s, AL_PITCH, source.pitch() > 0.0f ? source.pitch() : 1.0f);
  // A playing source starts again from the beginning, a paused one goes on.
  alSourcePlay(s);
}

void OpenAlOutput::pause(AudioSource& source) {
  if (auto it = voices_.find(&source); it != voices_.end()) alSourcePause(it->second.name);
}

void OpenAlOutput::stop(AudioSource& source) {
  if (auto it = voices_.find(&source); it != voices_.end()) alSourceStop(it->second.name);
}

void OpenAlOutput::pitchChanged(AudioSource& source) {
  if (auto it = voices_.find(&source); it != voices_.end() && source.pitch() > 0.0f)
    alSourcef(it->second.name, AL_PITCH, source.pitch());
}

bool OpenAlOutput::isPlaying(const AudioSource& source) const {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.name, AL_SOURCE_STATE, &state);
  // A paused source counts as not playing.
  return state == AL_PLAYING;
}

void OpenAlOutput::forget(AudioSource& source) {
  if (auto it = voices_.find(&source); it != voices_.end()) {
    // Deleting a playing source also stops it. The clip's buffer stays for other sources.
    alDeleteSources(1, &it->second.name);
    voices_.erase(it);
  }
}

}  // namespace vq::audio
