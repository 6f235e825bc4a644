// The window's fight effects over a crowd (300 enemies and 1,000 shots in the air): what
// reading the world after a step and writing the frame's effect triangles cost the window,
// and how many heap allocations a frame of them makes (counted by this program's own
// operator new). The headless run never makes them.
#include <atomic>
#include <cstdlib>
#include <new>

#include "FightScene.h"
#include "app/window/FightEffects.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// GCC sees the replaced pair inlined together and takes malloc/free for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Argument 1: the frame's effect triangles too; 0: only the step that reads the world.
void BM_EffectsOverCrowd(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  auto content = benchscene::ShippedContent();
  if (!content) {
    state.SkipWithError("shipped data did not load");
    return;
  }
  benchscene::FightScene scene(content);
  scene.HeroAmongCrowd(300, 1000);
  grimward::fx::FightEffects fx(content->effects);
  std::vector<float> ground, glows;
  const grimward::gfx::EffectView view{{0, 27, 53}, {1, 0, 0}, {0, 0.7f, 0.7f}, 1624};
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.world().Step(1.0f / 60);
    ground.clear();
    glows.clear();
    const long before = gAllocations.load(std::memory_order_relaxed);
    state.ResumeTiming();
    fx.Step(scene.world());
    if (draw) {
      grimward::gfx::EffectCanvas canvas(ground, glows, view);
      fx.Draw(canvas);
      benchmark::DoNotOptimize(canvas.vertices());
    }
    state.PauseTiming();
    // The first frames grow the buffers; a frame after them should make none.
    if (++frames > 8) allocations += gAllocations.load(std::memory_order_relaxed) - before;
    state.ResumeTiming();
  }
  state.counters["shots"] = fx.shots();
  state.counters["particles"] = fx.pool().live();
  state.counters["allocs/frame"] =
      frames > 8 ? static_cast<double>(allocations) / static_cast<double>(frames - 8) : 0;
}
BENCHMARK(BM_EffectsOverCrowd)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
