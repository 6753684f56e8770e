#pragma once
// The command line of velquor.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velquor {

struct Options {
  bool headless = false;
  bool help = false;
  int fps = 60;
  std::optional<uint64_t> seed;
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  std::string scriptPath;
  std::string tracePath;
  int traceEvery = 1;
  std::string dataDir;
};

// A bad command line; the message is one line for the player.
struct OptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Options parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace velquor
