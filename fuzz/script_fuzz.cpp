// Any bytes as an input script: read or refused with a ScriptError, never a crash nor
// another exception; a script that reads keeps its times in order and its values in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "harness/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
  std::vector<velquor::ScriptLine> lines;
  try {
    lines = velquor::parseScript(in);
  } catch (const velquor::ScriptError&) {
    return 0;
  }
  using Action = velquor::ScriptLine::Action;
  double last = 0;
  for (const velquor::ScriptLine& line : lines) {
    if (!std::isfinite(line.t) || line.t < last) std::abort();
    last = line.t;
    if (line.action == Action::Screen && (line.width < 1 || line.height < 1 || line.width > velquor::kMaxScreenPixels ||
                                          line.height > velquor::kMaxScreenPixels))
      std::abort();
    if (line.action == Action::Pointer && (!std::isfinite(line.at.x) || !std::isfinite(line.at.y))) std::abort();
    if ((line.action == Action::Press || line.action == Action::Call) && line.word.empty()) std::abort();
    if (line.action == Action::Call && line.operation.empty()) std::abort();
  }
  return 0;
}
