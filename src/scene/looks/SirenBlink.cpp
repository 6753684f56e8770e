#include "scene/looks/SirenBlink.h"

#include <cmath>

#include "core/MeshRenderer.h"
#include "core/World.h"

namespace {
constexpr float kPeriod = 0.5f;  // seconds for red and blue once each
constexpr float kDim = 0.15f;    // the unlit lamp's share of its light
}  // namespace

void SirenBlink::onStart() {
  int found = 0;
  for (const auto& c : object().components())
    if (auto* mesh = dynamic_cast<vq::MeshRenderer*>(c.get()); mesh && found < 2) {
      lit_[found] = mesh->material.emissive;
      lamps_[found++] = mesh;
    }
}

void SirenBlink::onFrame() {
  seconds_ = std::fmod(seconds_ + world().time().dt(), kPeriod);
  const bool first = seconds_ < kPeriod * 0.5f;
  for (int i = 0; i < 2; ++i)
    if (vq::MeshRenderer* lamp = lamps_[i]) lamp->material.emissive = lit_[i] * ((i == 0) == first ? 1.0f : kDim);
}
