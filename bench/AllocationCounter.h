#pragma once
// Counts heap allocations made by the benchmark process, so that benchmarks can report
// how many a steady-state frame makes (the target is none).
#include <cstdint>

namespace benchsupport {
uint64_t allocations();
}
