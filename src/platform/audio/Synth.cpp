#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vq::audio {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// A note's frequency from its MIDI number (69 is A 440 Hz).
float note(int midi) {
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// The buffer a clip is mixed into, in seconds; loops wrap their tails round to the start.
struct Mix {
  std::vector<float> samples;
  int rate;
  bool wraps;

  float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(rate); }
  void add(float at, float value) {
    auto i = static_cast<long>(at * static_cast<float>(rate));
    const auto n = static_cast<long>(samples.size());
    if (wraps) i = ((i % n) + n) % n;
    if (i >= 0 && i < n) samples[static_cast<size_t>(i)] += value;
  }
  // Calls f(t) for each sample of a stretch starting at `start`, t from 0, adding its value.
  template <class F>
  void voice(float start, float length, F&& f) {
    const float step = 1.0f / static_cast<float>(rate);
    const int count = static_cast<int>(length * static_cast<float>(rate));
    for (int k = 0; k < count; ++k) add(start + static_cast<float>(k) * step, f(static_cast<float>(k) * step));
  }
};

// Deterministic white noise in [-1, 1].
struct Noise {
  uint32_t state = 0x9E3779B9u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// A two-pole state-variable filter; band() and low() after each step.
struct Filter {
  float low = 0, band = 0;
  void step(float in, float cutoff, float resonance, int rate) {
    const float f = 2.0f * std::sin(kPi * std::min(cutoff, static_cast<float>(rate) / 6.0f) / static_cast<float>(rate));
    low += f * band;
    const float high = in - low - resonance * band;
    band += f * high;
  }
};

float attackDecay(float t, float attack, float decay) {
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// A bell-like tone: a sine with a bright, quickly fading partial.
float bell(float t, float freq, float decay) {
  return attackDecay(t, 0.003f, decay) *
         (std::sin(kTwoPi * freq * t) + 0.35f * std::exp(-t / (decay * 0.3f)) * std::sin(kTwoPi * freq * 2.76f * t));
}

// A soft brass-like tone: a few harmonics, brighter as it opens.
float brass(float t, float freq, float length) {
  const float open = std::min(t / 0.05f, 1.0f);
  const float release = std::clamp((length - t) / 0.08f, 0.0f, 1.0f);
  float v = 0;
  for (int h = 1; h <= 6; ++h)
    v += std::sin(kTwoPi * freq * static_cast<float>(h) * t) / static_cast<float>(h) *
         (h == 1 ? 1.0f : open * std::exp(-0.25f * static_cast<float>(h)));
  return v * open * release;
}

void chime(Mix& m) {
  m.voice(0.0f, 0.45f, [](float t) { return 0.5f * bell(t, note(83), 0.09f); });
  m.voice(0.07f, 0.38f, [](float t) { return 0.6f * bell(t, note(88), 0.14f); });
}

void whoosh(Mix& m) {
  Noise noise;
  Filter filter;
  const float length = m.seconds();
  m.voice(0.0f, length, [&](float t) {
    const float x = t / length;
    // The pitch of the air rises and falls as the body passes.
    const float cutoff = 500.0f + 2600.0f * std::sin(kPi * x);
    filter.step(noise.next(), cutoff, 0.6f, m.rate);
    const float envelope = std::sin(kPi * std::pow(x, 0.6f));
    return 0.9f * filter.band * envelope;
  });
}

void siren(Mix& m) {
  const float length = m.seconds();
  float phase = 0;
  m.voice(0.0f, length, [&](float t) {
    // Two tones, a fifth apart, in turn every 0.4 s, with a slight glide between them.
    const float which = 0.5f + 0.5f * std::tanh(8.0f * std::sin(kTwoPi * t / 0.8f));
    const float freq = 660.0f + 220.0f * which;
    phase += kTwoPi * freq / static_cast<float>(m.rate);
    const float tone = std::sin(phase) + 0.3f * std::sin(3.0f * phase) + 0.12f * std::sin(5.0f * phase);
    const float envelope = std::min(t / 0.1f, 1.0f) * std::clamp((length - t) / 0.3f, 0.0f, 1.0f);
    return 0.4f * tone * envelope;
  });
}

void rumble(Mix& m) {
  Noise noise;
  Filter filter;
  const float length = m.seconds();
  m.voice(0.0f, length, [&](float t) {
    filter.step(noise.next(), 160.0f, 0.4f, m.rate);
    const float thump = std::sin(kTwoPi * (55.0f - 20.0f * t) * t) * std::exp(-t / 0.15f);
    const float envelope = std::min(t / 0.01f, 1.0f) * std::exp(-t / 0.25f);
    return (2.5f * filter.low + 0.8f * thump) * envelope;
  });
}

void sparkle(Mix& m) {
  const int notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i) {
    const float f = note(notes[i]);
    m.voice(0.06f * static_cast<float>(i), 0.8f - 0.06f * static_cast<float>(i), [f](float t) {
      // A little shimmer: the tone wavers as it fades.
      return 0.35f * bell(t, f * (1.0f + 0.003f * std::sin(kTwoPi * 7.0f * t)), 0.18f);
    });
  }
}

void tick(Mix& m) {
  Noise noise;
  m.voice(0.0f, m.seconds(), [&](float t) {
    return std::exp(-t / 0.008f) * (0.7f * std::sin(kTwoPi * 1800.0f * t) + 0.3f * noise.next());
  });
}

void swell(Mix& m) {
  const float length = m.seconds();
  const int chord[] = {60, 64, 67, 72};
  for (int n : chord)
    for (float detune : {-0.004f, 0.004f}) {
      const float f = note(n) * (1.0f + detune);
      m.voice(0.0f, length, [f, length](float t) {
        // Swells in, rises a touch in pitch, and rings out.
        const float swell = std::min(t / 0.5f, 1.0f) * std::clamp((length - t) / 0.5f, 0.0f, 1.0f);
        const float rise = 1.0f + 0.02f * std::min(t / 0.5f, 1.0f);
        return 0.12f * swell * brass(t, f * rise, length);
      });
    }
}

void fanfare(Mix& m) {
  struct Step {
    int midi;
    float at, length;
  };
  const Step melody[] = {{67, 0.0f, 0.14f}, {67, 0.16f, 0.14f}, {67, 0.32f, 0.14f},
                         {72, 0.48f, 0.5f}, {70, 1.0f, 0.22f},  {72, 1.24f, 0.96f}};
  for (const Step& s : melody) {
    for (int interval : {0, -5, 4}) {
      const float f = note(s.midi + interval);
      const float length = s.length;
      m.voice(s.at, length, [f, length](float t) { return 0.18f * brass(t, f, length); });
    }
  }
}

void horn(Mix& m) {
  const float length = m.seconds();
  // Two reeds a minor third apart, a little out of tune with each other, blown hard.
  for (const float freq : {note(57) * 0.997f, note(60) * 1.003f}) {
    float phase = 0;
    m.voice(0.0f, length, [&phase, freq, length, &m](float t) {
      phase += kTwoPi * freq * (1.0f + 0.004f * std::sin(kTwoPi * 4.0f * t)) / static_cast<float>(m.rate);
      const float reed = std::tanh(2.5f * (std::sin(phase) + 0.5f * std::sin(2.0f * phase)));
      const float envelope = std::min(t / 0.06f, 1.0f) * std::clamp((length - t) / 0.35f, 0.0f, 1.0f);
      return 0.3f * reed * envelope;
    });
  }
  // The wheels: low noise knocking twice a second on the rail joints.
  Noise noise;
  Filter filter;
  m.voice(0.0f, length, [&](float t) {
    filter.step(noise.next(), 220.0f, 0.5f, m.rate);
    const float knock = std::exp(-std::fmod(t, 0.5f) / 0.05f) + std::exp(-std::fmod(t + 0.38f, 0.5f) / 0.05f);
    const float envelope = std::clamp((length - t) / 0.35f, 0.0f, 1.0f);
    return filter.low * (0.6f + 1.2f * knock) * envelope;
  });
}

// Eight bars of 4/4 at 120 beats a minute over C G Am F, twice: drums, bass, off-beat
// chords and a lead on the pentatonic scale.
void tune(Mix& m) {
  constexpr float kBeat = 0.5f;
  const int roots[] = {48, 43, 45, 41};
  const int thirds[] = {4, 4, 3, 4};
  Noise noise;
  for (int bar = 0; bar < 8; ++bar) {
    const float barStart = static_cast<float>(bar) * 4 * kBeat;
    const int root = roots[bar % 4];
    for (int beat = 0; beat < 4; ++beat) {
      const float at = barStart + static_cast<float>(beat) * kBeat;
      if (beat % 2 == 0) {
        m.voice(at, 0.3f, [](float t) {
          return 0.55f * std::sin(kTwoPi * (50.0f + 90.0f * std::exp(-t / 0.03f)) * t) * std::exp(-t / 0.12f);
        });
      } else {
        Filter filter;
        m.voice(at, 0.2f, [&](float t) {
          filter.step(noise.next(), 1800.0f, 0.8f, m.rate);
          return 0.4f * filter.band * std::exp(-t / 0.06f) +
                 0.15f * std::sin(kTwoPi * 190.0f * t) * std::exp(-t / 0.05f);
        });
      }
      for (int half = 0; half < 2; ++half) {
        const float hat = at + static_cast<float>(half) * kBeat / 2;
        m.voice(hat, 0.05f, [&](float t) { return 0.07f * noise.next() * std::exp(-t / 0.012f); });
        // The bass plucks the root on every eighth, jumping an octave on the off-beats.
        const float f = note(root - 12 + (half == 1 ? 12 : 0));
        m.voice(hat, 0.24f, [f](float t) {
          const float tri = 2.0f / kPi * std::asin(std::sin(kTwoPi * f * t));
          return 0.3f * tri * std::exp(-t / 0.12f);
        });
      }
      // Chord stabs on the off-beats.
      const float stab = at + kBeat / 2;
      for (int interval : {12, 12 + thirds[bar % 4], 19}) {
        const float f = note(root + interval);
        m.voice(stab, 0.2f, [f](float t) { return 0.05f * brass(t, f, 0.2f); });
      }
    }
  }
  // The lead: two phrases of eighths and quarters, the second answering the first.
  const int scale[] = {72, 74, 76, 79, 81, 84};
  const int phrase[] = {2, -1, 3, 2, 0, -1, 1, 2, 3, -1, 4, 3, 2, -1, 0, -1,
                        2, -1, 3, 4, 5, -1, 4, 3, 2, -1, 1, 0, 1, -1, 0, -1};
  for (int rep = 0; rep < 2; ++rep)
    for (int i = 0; i < 32; ++i) {
      if (phrase[i] < 0) continue;
      const float at = static_cast<float>(rep) * 8.0f + static_cast<float>(i) * kBeat / 2;
      const float f = note(scale[phrase[i]]);
      m.voice(at, 0.35f, [f](float t) {
        const float vibrato = 1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t) * std::min(t / 0.15f, 1.0f);
        const float square = std::tanh(3.0f * std::sin(kTwoPi * f * vibrato * t));
        return 0.09f * square * attackDecay(t, 0.01f, 0.18f);
      });
    }
}
}  // namespace

std::vector<int16_t> synthesize(SoundRecipe recipe, float seconds, bool loops, int sampleRate) {
  if (!(seconds > 0.0f)) return {};
  Mix m{std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(sampleRate) + 0.5f), 0.0f), sampleRate,
        loops};
  switch (recipe) {
    case SoundRecipe::Tune:
      tune(m);
      break;
    case SoundRecipe::Siren:
      siren(m);
      break;
    case SoundRecipe::Whoosh:
      whoosh(m);
      break;
    case SoundRecipe::Chime:
      chime(m);
      break;
    case SoundRecipe::Rumble:
      rumble(m);
      break;
    case SoundRecipe::Sparkle:
      sparkle(m);
      break;
    case SoundRecipe::Tick:
      tick(m);
      break;
    case SoundRecipe::Swell:
      swell(m);
      break;
    case SoundRecipe::Fanfare:
      fanfare(m);
      break;
    case SoundRecipe::Horn:
      horn(m);
      break;
  }

  // Loudest peak at about -2 dB, gently rounded.
  float peak = 1e-6f;
  for (float s : m.samples) peak = std::max(peak, std::abs(s));
  std::vector<int16_t> out(m.samples.size());
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int16_t>(std::tanh(1.2f * m.samples[i] / peak) / std::tanh(1.2f) * 0.8f * 32767.0f);
  return out;
}

}  // namespace vq::audio
