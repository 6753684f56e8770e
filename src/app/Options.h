#pragma once
// The command line of velquor.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Clock.h"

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
  // Writes a replay of the run: its start and every frame's time step and inputs.
  std::string recordPath;
  // Plays a replay headless, from the start it holds, instead of a new game.
  std::string replayPath;
  std::string dataDir;
  // Waits for the main menu and presses play, as a player would.
  bool skipMenu = false;
  // A built-in player steers the run (implies skipMenu) and presses through the game
  // over to the next run.
  bool autoplay = false;
  // Stops once this many autoplayed runs have ended (implies autoplay).
  std::optional<int> autoplayRuns;
  // The built-in player steers each run for this many seconds of real time from the press
  // that set it going, then lets go, so that the run ends at the next obstacle.
  std::optional<double> autoplayRunSeconds;
  // Writes a PNG of the last frame (see frames) and quits.
  std::string screenshotPath;
  // The calendar's clock stands at this time and moves only when a script moves it; the
  // device's clock when absent.
  std::optional<vq::UtcSeconds> clock;
  // Prints the pending notifications of the data directory as JSON Lines and quits.
  bool notifications = false;
  // Whether the simulated advertisement networks have advertisements to give.
  bool adsAvailable = true;
  // The remote configuration's address and its fallback; none by default (offline).
  std::string configUrl;
  std::string configFallback;
  // The promoted app's text file; none by default.
  std::string promoUrl;
  // Times the frames and prints where their time went at exit.
  bool profile = false;
};

// A bad command line; the message is one line for the player.
struct OptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Options parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace velquor
