#pragma once
#include <cstdint>

namespace vq {

// The game's one random source. Seeded once per run so that a run can be replayed.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // Uniform integer in [a, b); a when b <= a.
  int range(int a, int b);
  // Uniform float in [a, b], both ends included.
  float range(float a, float b);

  uint64_t next();

 private:
  uint64_t seed_ = 0;
  uint64_t state_[4] = {};
};

}  // namespace vq
