#pragma once
// The shipped scene with a fight started and its authored turn emptied, so a benchmark measures
// only the units it places itself; and the frame-time counters the fight benchmarks report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/HomeScene.h"
#include "content/data/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/EnemyControl.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"

namespace benchscene {

// The shipped data, loaded once per program; null when it does not load.
inline std::shared_ptr<const grimward::ContentSet> ShippedContent() {
  static auto content = grimward::LoadContentDir(grimward::ShippedAssetsDir()).content;
  return content;
}

class FightScene {
 public:
  explicit FightScene(std::shared_ptr<const grimward::ContentSet> content)
      : services_(Wire(store_, device_)), world_(services_, 11) {
    grimward::RegisterHomeScene(world_, std::move(content));
    world_.LoadScene(grimward::kHomeScene);
    world_.Step(1.0f / 60);
    AutoAddEnemy::Instance()->ListTurninMap.clear();
    GameControl::Instance()->CLickPlay();
  }

  engine::World& world() { return world_; }
  engine::Transform& director() { return AutoAddEnemy::Instance()->transform(); }

  // The hero (immortal) at the crowd's edge, n enemies around the lane's far end and `shots`
  // enemy projectiles in flight over them.
  void HeroAmongCrowd(int n, int shots) {
    PlayerControl* hero = PlayerControl::Instance();
    hero->Immortal = true;
    hero->transform().set_position({0, 0, 80});
    SpawnCrowd(n, 25);
    auto& rng = world_.random();
    auto* pools = PoolSpawn::Instance();
    for (int i = 0; i < shots; ++i) {
      engine::GameObject* go = pools->Spawn(PoolType::BulletE);
      // Long flights: these stand for the shots in the air, so their lifetime is lifted.
      for (auto& c : go->components()) c->StopAllRoutines();
      engine::Vec2 p = rng.insideUnitCircle();
      engine::Vec2 d = rng.insideUnitCircle();
      go->GetComponent<BulletEnemy>()->SetinforBulletVector({30 * p.x, 1, 95 + 30 * p.y},
                                                            {d.x, 0, d.y}, 10, 0, 1);
    }
  }

  // n enemies of six kinds, spread over a disc of the radius around the lane's far end; none
  // of them dies while measured.
  void SpawnCrowd(int n, float radius) {
    const PoolType kinds[] = {PoolType::EnemyScorpling, PoolType::EnemyWolf, PoolType::EnemySnake,
                              PoolType::EnemyIcicle,    PoolType::EnemyWind, PoolType::EnemySpike};
    auto& rng = world_.random();
    for (int i = 0; i < n; ++i) {
      engine::GameObject* go = PoolSpawn::Instance()->Spawn(kinds[i % 6]);
      go->transform().SetParent(&director());
      engine::Vec2 p = rng.insideUnitCircle();
      go->transform().set_position({radius * p.x, 0, 95 + radius * p.y});
      auto* e = go->GetComponent<EnemyControl>();
      e->HealthDefault = 100000000;
      e->SetInforHeroes(0);
    }
  }

 private:
  static engine::Services Wire(engine::MemorySettingsStore& store, engine::FakeDevice& device) {
    device.SetLocal({2024, 3, 15, 10, 0, 0});
    engine::Services services;
    services.store = &store;
    services.device = &device;
    return services;
  }

  engine::MemorySettingsStore store_;
  engine::FakeDevice device_;
  engine::Services services_;
  engine::World world_;
};

// Times one frame; the state's loop collects them and ReportFrameTimes sums them up.
inline double TimedStepMs(engine::World& w) {
  auto t0 = std::chrono::steady_clock::now();
  w.Step(1.0f / 60);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline void ReportFrameTimes(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[static_cast<std::size_t>(q * (ms.size() - 1))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
}

}  // namespace benchscene
