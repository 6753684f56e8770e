#pragma once
// velquor --replay: the recorded run played again headless, from the start it holds.
#include "app/Options.h"
#include "app/StartPhases.h"

namespace velquor {

// Plays options.replayPath; throws OptionError for a file that is not a replay this game
// plays, or options it does not take. Returns the exit status.
int playReplay(const Options& options, StartPhases::Clock::time_point mainEntered);

}  // namespace velquor
