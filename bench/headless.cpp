// A headless start: make the world, build the home scene, step the first frame (every
// controller loads or creates its saved state before that frame).
#include <benchmark/benchmark.h>

#include "bench/HomeWorld.h"

namespace {
using namespace engine;

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  Log().set_level(LogLevel::Warning);
  for (auto _ : state) {
    HomeWorld home;  // a new player: every loader creates its defaults
    benchmark::DoNotOptimize(home.world.objectCount());
  }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);
}  // namespace
