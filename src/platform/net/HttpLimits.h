#pragma once
// What a request may take before it fails like a network error. A configuration server
// that stalls, a body that never ends or a redirect chain that loops must not hold up the
// start-up or fill the memory.
#include <cstddef>

namespace vq {

struct HttpLimits {
  long connectTimeoutMs = 5000;
  // The whole transfer, redirects included.
  long totalTimeoutMs = 15000;
  size_t maxBodyBytes = size_t{4} << 20;
  long maxRedirects = 3;
  // Widest and tallest image decoded; larger ones fail before any pixel is allocated.
  int maxImageSide = 4096;
};

}  // namespace vq
