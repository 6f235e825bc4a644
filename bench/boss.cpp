// One frame of a boss turn in the shipped scene: the boss, 20 enemies and every kind of skill
// object live at once (each kind is launched again, between the measured frames, once none of
// it is left), with the hero standing in the middle of it. Reports the median and p99 frame
// time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/FightScene.h"
#include "content/HomeScene.h"
#include "content/data/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"
#include "game/bosses/BossControl.h"
#include "game/bosses/SkillEnemy.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/EnemyControl.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"

namespace {
using namespace engine;

using List = std::vector<Ref<GameObject>> SkillEnemy::*;

bool AnyLive(const std::vector<Ref<GameObject>>& list) {
  return std::any_of(list.begin(), list.end(),
                     [](const Ref<GameObject>& r) { return r && r.get()->activeSelf(); });
}

int LiveCount(SkillEnemy& lib) {
  int n = 0;
  for (List l :
       {&SkillEnemy::ListTornado, &SkillEnemy::ListPunch, &SkillEnemy::ListSkillLazer,
        &SkillEnemy::ListWaterSpell, &SkillEnemy::ListEFWaterSpell, &SkillEnemy::ListredZone,
        &SkillEnemy::ListMeteorite, &SkillEnemy::ListEFMeteorite, &SkillEnemy::ListBumerang})
    for (auto& r : lib.*l) n += r && r.get()->activeSelf() ? 1 : 0;
  return n;
}

// Launches again every kind of which nothing is live.
void KeepEveryKindLive(SkillEnemy& lib, GameObject& boss, GameObject& hero) {
  Vec3 b = boss.transform().position(), h = hero.transform().position();
  Vec3 toHero = Normalized(Vec3{h.x - b.x, 0, h.z - b.z});
  if (!AnyLive(lib.ListTornado)) lib.AddTornado(b, toHero, 10);
  if (!AnyLive(lib.ListPunch)) lib.AddPunch(b, 10, boss.transform().eulerAngles());
  if (!AnyLive(lib.ListSkillLazer)) lib.AddLaze(b + Vec3{0, 1.8f, 0}, {}, 10, Color::white());
  if (!AnyLive(lib.ListWaterSpell)) lib.WaterSpell(b, 10);
  if (!AnyLive(lib.ListredZone)) lib.AddRedZone(&hero, &hero, 10);
  if (!AnyLive(lib.ListMeteorite)) lib.AddMatricBoom(10, 6, 11, &hero);
  if (!AnyLive(lib.ListBumerang)) lib.ShootBumerang(&boss, &hero, 12, 0.5f, 20, 3, 10, 10);
  for (auto get : {&SkillEnemy::getEFWaterSpell, &SkillEnemy::getEFMeteorite}) {
    List list = get == &SkillEnemy::getEFWaterSpell ? &SkillEnemy::ListEFWaterSpell
                                                    : &SkillEnemy::ListEFMeteorite;
    if (AnyLive(lib.*list)) continue;
    GameObject* go = (lib.*get)();
    go->transform().set_position(h + Vec3{4, 0, 0});
    go->SetActive(true);
  }
}

void BM_BossTurnFrame(benchmark::State& state) {
  auto content = benchscene::ShippedContent();
  if (!content) {
    state.SkipWithError("the shipped data did not load");
    return;
  }
  benchscene::FightScene scene(content);  // the units below are the whole turn
  World& w = scene.world();
  PlayerControl* hero = PlayerControl::Instance();
  hero->Immortal = true;
  hero->transform().set_position({0, 0, 85});
  GameObject* bossObj = PoolSpawn::Instance()->Spawn(PoolType::BossWraith);
  bossObj->transform().SetParent(&scene.director());
  bossObj->transform().set_position({0, 0, 92});
  auto* boss = bossObj->GetComponent<BossControl>();
  boss->HealthDefault = 100000000;  // nobody dies while measured
  boss->SetInforHeroes(0);
  scene.SpawnCrowd(20, 20);
  SkillEnemy& lib = *SkillEnemy::Instance();
  for (int i = 0; i < 240; ++i) {
    KeepEveryKindLive(lib, *bossObj, hero->gameObject());
    w.Step(1.0f / 60);
  }
  std::vector<double> ms;
  int live = 0;
  for (auto _ : state) {
    KeepEveryKindLive(lib, *bossObj, hero->gameObject());
    live = std::max(live, LiveCount(lib));
    ms.push_back(benchscene::TimedStepMs(w));
  }
  benchscene::ReportFrameTimes(state, ms);
  state.counters["units"] = scene.director().childCount();
  state.counters["skill_objects_peak"] = live;
}
BENCHMARK(BM_BossTurnFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
}  // namespace
