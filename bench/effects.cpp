// The window's fight effects over a crowd (300 enemies and 1,000 shots in the air): what
// reading the world after a step and writing the frame's effect triangles cost the window.
// The headless run never makes them.
#include "FightScene.h"
#include "app/window/FightEffects.h"

namespace {

void BM_EffectsOverCrowd(benchmark::State& state) {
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
  for (auto _ : state) {
    state.PauseTiming();
    scene.world().Step(1.0f / 60);
    ground.clear();
    glows.clear();
    state.ResumeTiming();
    fx.Step(scene.world());
    grimward::gfx::EffectCanvas canvas(ground, glows, view);
    fx.Draw(canvas);
    benchmark::DoNotOptimize(canvas.vertices());
  }
  state.counters["shots"] = fx.shots();
  state.counters["particles"] = fx.pool().live();
}
BENCHMARK(BM_EffectsOverCrowd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
