// Routines that await children returning values, and routines stopped with the child they
// await, in steady state: their frames come from the pool, so a frame allocates nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/World.h"
#include "support/AllocationCounter.h"

namespace {

struct Awaiter : vq::ComponentOf<Awaiter> {
  vq::RoutineOf<int> nextLane(int lane) {
    co_await vq::nextFrame();
    co_return (lane + 1) % 3;
  }
  vq::Routine changeLanes() {
    int lane = 0;
    for (;;) lane = co_await nextLane(lane);
  }
  vq::Routine awaitsForever() {
    for (;;) co_await nextLane(0);
  }
};

void reportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs/frame"] =
      static_cast<double>(testsupport::allocations() - before) / static_cast<double>(state.iterations());
}

void BM_RoutinesAwaitingValuedChildren(benchmark::State& state) {
  vq::World world;
  Awaiter& a = world.create("awaiter").add<Awaiter>();
  for (int i = 0; i < 1000; ++i) a.startRoutine(a.changeLanes());
  world.frame(1 / 60.0f);
  const uint64_t before = testsupport::allocations();
  for (auto _ : state) world.frame(1 / 60.0f);
  reportAllocations(state, before);
}
BENCHMARK(BM_RoutinesAwaitingValuedChildren)->Unit(benchmark::kMicrosecond);

// Each frame starts 100 routines that each await a child, then stops them.
void BM_StartAndStopRoutinesWithChildren(benchmark::State& state) {
  vq::World world;
  Awaiter& a = world.create("awaiter").add<Awaiter>();
  std::vector<vq::RoutineId> ids(100);
  const auto cycle = [&] {
    for (vq::RoutineId& id : ids) id = a.startRoutine(a.awaitsForever());
    world.frame(1 / 60.0f);
    for (vq::RoutineId id : ids) a.stopRoutine(id);
  };
  cycle();
  const uint64_t before = testsupport::allocations();
  for (auto _ : state) cycle();
  reportAllocations(state, before);
}
BENCHMARK(BM_StartAndStopRoutinesWithChildren)->Unit(benchmark::kMicrosecond);

}  // namespace
