#pragma once
// A child process killed with SIGKILL in the middle of its work, for tests of what a
// crash leaves on disk.
#include <functional>

namespace testsupport {

// Tells the parent through the pipe `acknowledgements` that `value` is saved.
void acknowledge(int acknowledgements, int value);

// Runs `loop` in a child process that tells the pipe each value once it is saved, kills
// the child with SIGKILL once `acknowledgedBeforeKill` values are told, and returns the
// last value told.
int killAfterAcknowledgements(int acknowledgedBeforeKill, const std::function<void(int)>& loop);

}  // namespace testsupport
