#pragma once
// Counts the heap allocations the test program makes through operator new (every
// allocation of the game's and the engine's C++ code), so that a test can check that
// steady frames make none. A count, not a timing: speed lives in the benchmarks.
#include <cstdint>

namespace testsupport {

uint64_t allocations();

}  // namespace testsupport
