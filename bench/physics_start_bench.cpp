// Setting up the physics system, as every start does: Bullet's world with its contact
// manifold and collision algorithm pools, and the heap it takes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "platform/physics/BulletPhysics.h"

namespace {

void BM_PhysicsSystemSetUp(benchmark::State& state) {
  size_t heapBytes = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    auto physics = std::make_unique<vq::BulletPhysics>();
    heapBytes = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(physics.get());
  }
  state.counters["heap_kb"] = static_cast<double>(heapBytes) / 1024.0;
}
BENCHMARK(BM_PhysicsSystemSetUp)->Unit(benchmark::kMicrosecond);

}  // namespace
