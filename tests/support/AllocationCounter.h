#pragma once
// Counts the heap allocations of the program it is linked into (the tests and the
// benchmarks), so that a test can check that steady frames make none and a benchmark can
// say how many a frame makes. Every allocation counts: malloc and its relatives as well
// as operator new, which goes through malloc. Bullet allocates through malloc, so a count
// of operator new alone would miss its share. A count, not a timing: speed lives in the
// benchmarks.
#include <cstdint>

namespace testsupport {

// False under AddressSanitizer, which owns the allocator itself: nothing is counted there.
bool countsAllocations();
uint64_t allocations();

}  // namespace testsupport
