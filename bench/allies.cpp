// One frame of a fight with every ally out: the hero, its dragon and eye following and
// shooting, the drone, and a crowd of enemies with their projectiles in flight. Reports the
// median and p99 frame time.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/FightScene.h"
#include "game/allies/NPCBulletBot.h"
#include "game/allies/NPCELaseBot.h"
#include "game/allies/PetDragonControl.h"
#include "game/allies/PetEyedControl.h"
#include "game/enemies/BulletEnemy.h"
#include "game/foundation/KeySave.h"
#include "game/hero/PlayerControl.h"

namespace {
using namespace engine;

void BM_AlliesFightFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  const int shots = static_cast<int>(state.range(1));
  auto content = benchscene::ShippedContent();
  if (!content) {
    state.SkipWithError("the shipped data did not load");
    return;
  }
  benchscene::FightScene scene(content);
  World& w = scene.world();
  // Both stations open, the first dragon unlocked and in use.
  w.services().store->SetInt(KeySave::LevelPlayer, 2);
  NPCBulletBot* dragons = NPCBulletBot::Instance();
  NPCELaseBot* eyes = NPCELaseBot::Instance();
  if (!dragons || !eyes) {
    state.SkipWithError("the scene has no pet stations");
    return;
  }
  dragons->UnlockDragon(0);
  eyes->CheckUnlock();
  scene.HeroAmongCrowd(enemies, shots);
  // Long enough for the pets to fly out from the plaza and start shooting.
  for (int i = 0; i < 300; ++i) w.Step(1.0f / 60);
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(benchscene::TimedStepMs(w));
  benchscene::ReportFrameTimes(state, ms);
  PetDragonControl& dragon = *dragons->ListDragon[0];
  PetEyedControl& eye = *eyes->ListEyed[0];
  state.counters["dragon_out"] = dragon.isFollow ? 1 : 0;
  state.counters["eye_out"] = eye.isFollow ? 1 : 0;
  state.counters["dragon_bolts"] = static_cast<double>(dragon.ListBLDragon.size());
  state.counters["eye_beams"] = static_cast<double>(eye.ListBLEyed.size());
  state.counters["enemies"] = scene.director().childCount();
}
BENCHMARK(BM_AlliesFightFrame)
    ->Args({30, 60})
    ->Args({300, 1000})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
}  // namespace
