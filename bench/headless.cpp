// A headless start: make the world, build the home scene, step the first frame (every
// controller loads or creates its saved state before that frame).
#include <benchmark/benchmark.h>

#include "content/HomeScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

namespace {
using namespace engine;

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  Log().set_level(LogLevel::Warning);
  for (auto _ : state) {
    MemorySettingsStore store;  // a new player: every loader creates its defaults
    FakeDevice device;
    RecordingAudioBackend audio;
    Services services;
    services.store = &store;
    services.device = &device;
    services.audio = &audio;
    World world(services, 1);
    grimward::RegisterHomeScene(world);
    world.LoadScene(grimward::kHomeScene);
    world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(world.objectCount());
  }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);
}  // namespace
