// A headless start: make the world, build the scene, step the first frame.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Widgets.h"

namespace {
using namespace engine;

// Roughly the size of the home scene: a canvas of panels with labels and buttons.
void BuildScene(World& w) {
  GameObject& canvas = w.CreateEmpty("Canvas");
  canvas.AddComponent<Canvas>();
  for (int p = 0; p < 20; ++p) {
    GameObject& panel = w.CreateEmpty("Panel" + std::to_string(p), &canvas.transform());
    for (int i = 0; i < 10; ++i) {
      GameObject& row = w.CreateEmpty("Row" + std::to_string(i), &panel.transform());
      row.AddComponent<Label>().text = "label";
      row.AddComponent<Button>();
    }
    if (p > 0) panel.SetActive(false);
  }
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    MemorySettingsStore store;
    Services services;
    services.store = &store;
    World world(services, 1);
    world.RegisterScene(0, BuildScene);
    world.LoadScene(0);
    world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(world.objectCount());
  }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);
}  // namespace
