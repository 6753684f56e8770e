#pragma once
// A 64-bit digest of what a frame draws, so that a frame that would draw the same picture
// as the last one can be left out. Values are added field by field (never as structs,
// whose padding bytes are undefined); floats by their bits.
#include <bit>
#include <cstdint>

#include "core/Math.h"

namespace vq::gl {

class FrameSignature {
 public:
  void add(uint64_t v) {
    // FNV-1a over 64-bit words, with a final mix in value().
    hash_ = (hash_ ^ v) * 0x100000001b3ull;
  }
  void add(float v) { add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  void add(Vec2 v) { add((static_cast<uint64_t>(std::bit_cast<uint32_t>(v.x)) << 32) | std::bit_cast<uint32_t>(v.y)); }
  void add(Vec3 v) {
    add(Vec2(v.x, v.y));
    add(v.z);
  }
  void add(glm::vec4 v) {
    add(Vec2(v.x, v.y));
    add(Vec2(v.z, v.w));
  }
  void add(const Mat4& m) {
    for (int c = 0; c < 4; ++c) add(m[c]);
  }
  uint64_t value() const {
    uint64_t h = hash_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
  }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace vq::gl
