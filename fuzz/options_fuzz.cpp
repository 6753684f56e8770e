// Any bytes as a command line, split into arguments at each zero byte: read or refused with
// an OptionError, never a crash nor another exception; what reads is in range, and the
// options that imply others set them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(bytes[i]));
  }
  if (size == 0) args.clear();
  velquor::Options o;
  try {
    o = velquor::parseOptions(args);
  } catch (const velquor::OptionError&) {
    return 0;
  }
  if (o.fps < 1 || o.fps > 1000 || o.traceEvery < 1) std::abort();
  if (o.seconds && (!std::isfinite(*o.seconds) || *o.seconds < 0)) std::abort();
  if (o.frames && *o.frames < 0) std::abort();
  if (o.autoplayRuns && (*o.autoplayRuns < 1 || !o.autoplayRunSeconds)) std::abort();
  if (o.autoplayRunSeconds && (!std::isfinite(*o.autoplayRunSeconds) || *o.autoplayRunSeconds < 0)) std::abort();
  if ((o.autoplayRuns || o.autoplayRunSeconds) && !o.autoplay) std::abort();
  if (o.autoplay && !o.skipMenu) std::abort();
  return 0;
}
