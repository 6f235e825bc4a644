// One frame of a fight in the shipped scene: the hero, a crowd of enemies around it
// searching, walking and attacking, and enemy projectiles in flight; physics, navigation
// and animation included. Reports the median and p99 frame time and the peak RSS.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/FightScene.h"
#include "content/HomeScene.h"
#include "content/data/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/EnemyControl.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"

namespace {
using namespace engine;

double PeakRssMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_FightFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  const int shots = static_cast<int>(state.range(1));
  auto content = benchscene::ShippedContent();
  if (!content) {
    state.SkipWithError("the shipped data did not load");
    return;
  }
  benchscene::FightScene scene(content);  // the crowd below is the whole fight
  World& w = scene.world();
  scene.HeroAmongCrowd(enemies, shots);
  for (int i = 0; i < 60; ++i) w.Step(1.0f / 60);
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(benchscene::TimedStepMs(w));
  benchscene::ReportFrameTimes(state, ms);
  state.counters["enemies"] = scene.director().childCount();
  int flying = 0;
  for (GameObject* go : w.FindWithTag(KeySave::BulletEnemy))
    flying += go->activeInHierarchy() ? 1 : 0;
  state.counters["shots"] = flying;
  state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_FightFrame)
    ->Args({30, 60})
    ->Args({300, 1000})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// How a frame's cost grows with the crowd: n enemies at the same density (the disc grows
// with the square root of n), so a per-frame step that is not linear in the units shows as
// a rising cost per enemy ("us_per_enemy" at 3000 should stay within 1.5x of that at 300).
void BM_CrowdScaling(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  auto content = benchscene::ShippedContent();
  if (!content) {
    state.SkipWithError("the shipped data did not load");
    return;
  }
  benchscene::FightScene scene(content);
  World& w = scene.world();
  PlayerControl* hero = PlayerControl::Instance();
  hero->Immortal = true;
  hero->transform().set_position({0, 0, 40});  // out of the crowd's reach
  scene.SpawnCrowd(enemies, 25 * std::sqrt(static_cast<float>(enemies) / 300));
  for (int i = 0; i < 60; ++i) w.Step(1.0f / 60);
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(benchscene::TimedStepMs(w));
  benchscene::ReportFrameTimes(state, ms);
  std::sort(ms.begin(), ms.end());
  state.counters["us_per_enemy"] = 1000.0 * ms[ms.size() / 2] / enemies;
  state.counters["enemies"] = scene.director().childCount();
}
BENCHMARK(BM_CrowdScaling)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);
}  // namespace
