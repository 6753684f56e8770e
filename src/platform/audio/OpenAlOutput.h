#pragma once
// The sound output through OpenAL Soft: one buffer for each clip name, synthesised when a
// source first prepares or plays it, and one AL source for each audio source that has played.
#include <map>
#include <memory>
#include <string>

#include "core/Audio.h"

namespace vq::audio {

class OpenAlOutput : public AudioOutput {
 public:
  // The default device, or null (with one log line) when there is none.
  static std::unique_ptr<OpenAlOutput> open();
  ~OpenAlOutput() override;

  void prepare(const AudioSource& source) override;
  void play(AudioSource& source) override;
  void pause(AudioSource& source) override;
  void stop(AudioSource& source) override;
  void pitchChanged(AudioSource& source) override;
  bool isPlaying(const AudioSource& source) const override;
  void forget(AudioSource& source) override;

 private:
  OpenAlOutput(void* device, void* context);
  // The buffer of the source's clip, made on first use.
  unsigned bufferFor(const AudioSource& source);
  // The AL source of an audio source, made on first use; 0 when AL cannot make one.
  unsigned sourceFor(AudioSource& source);

  void* device_;
  void* context_;
  std::map<std::string, unsigned, std::less<>> buffers_;
  struct Voice {
    unsigned name;
    std::string clip;
  };
  std::map<const AudioSource*, Voice> voices_;
};

}  // namespace vq::audio
