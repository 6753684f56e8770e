/*
 * Parses the command line and hands over to the game, whose result is the exit status.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  // Taken before the options are parsed, so that parsing counts towards the start's time.
  const auto entered = std::chrono::steady_clock::now();
  const std::vector<std::string> args(argv + 1, argv + argc);
  velquor::Options options;
  try {
    options = velquor::parseOptions(args);
  } catch (const velquor::OptionError& e) {
    std::fprintf(stderr, "velquor: %s\n", e.what());
    // Status 2 sets a bad command line apart from the 1 of a window that cannot open.
    return 2;
  }
  if (options.help) {
    std::fputs(velquor::usageText(), stdout);
    return 0;
  }
  return velquor::run(options, entered);
}
