/*
 * Turns a replay file back into a running game. The file is parsed, its saved game is written out
 * as a fresh preference store, and a headless Game is built from the recorded start and fed the
 * replay. Options that would shape the run are refused up front, because those values come from
 * the replay. What goes wrong before the Game is built is reported as OptionError.
 */
#include "app/ReplayRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "app/Replay.h"
#include "app/SavedGame.h"
#include "harness/Quote.h"

namespace velquor {

namespace fs = std::filesystem;

namespace {
// The replay's own data directory, gone with the replay: never the player's save.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp writes the directory's real name over the X's, so the pattern has to be a mutable
    // string.
    std::string pattern = (fs::temp_directory_path() / "velquor-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw OptionError("cannot make a data directory for the replay");
    path_ = pattern;
  }
  ~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would remove the directory while the other object still used it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

Replay load(const std::string& path) {
  std::error_code ec;
  // Opening a folder as a stream can succeed on Linux and fail only at the first read, so it is
  // told apart here.
  if (fs::is_directory(path, ec)) throw OptionError("the replay " + jsonQuoted(path) + " is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw OptionError("cannot read the replay " + jsonQuoted(path));
  try {
    return readReplay(in);
  } catch (const ReplayError& e) {
    throw OptionError(jsonQuoted(path) + ": " + e.what());
  }
}
}  // namespace

int playReplay(const Options& options, StartPhases::Clock::time_point mainEntered) {
  if (options.skipMenu || !options.scriptPath.empty() || !options.promoUrl.empty() || !options.recordPath.empty() ||
      !options.screenshotPath.empty() || options.seed || options.clock || !options.configUrl.empty() ||
      !options.configFallback.empty())
    throw OptionError(
        "--replay plays what the replay holds: it takes --trace, --trace-every, --frames, --data-dir and "
        "--profile");
  const Replay replay = load(options.replayPath);
  // Declared before the Game and so destroyed after it: the directory outlives the run that uses
  // it.
  std::optional<ScratchDir> scratch;
  fs::path dir;
  if (options.dataDir.empty()) {
    dir = scratch.emplace().path();
  } else {
    dir = options.dataDir;
    std::error_code ec;
    fs::create_directories(dir, ec);
  }
  if (!writeSavedGame(dir / "prefs.sqlite", replay.start.store, Game::storeTables()))
    throw OptionError("cannot write the replay's saved game in " + jsonQuoted(dir.string()) +
                      " (--data-dir needs a folder without a saved game)");

  // The copy keeps the options that were let through, such as --frames; the recorded start
  // overwrites the rest.
  Options played = options;
  played.headless = true;
  played.dataDir = dir.string();
  played.seed = replay.start.seed;
  played.fps = replay.start.fps;
  played.clock = replay.start.clock;
  played.adsAvailable = replay.start.adsAvailable;
  played.configUrl = replay.start.configUrl;
  played.configFallback = replay.start.configFallback;
  played.promoUrl = replay.start.promoUrl;
  Game game(played, mainEntered, &replay);
  return game.runHeadless();
}

}  // namespace velquor
