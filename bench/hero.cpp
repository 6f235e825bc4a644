// One frame of a fight around the hero: the hero's own steps, its bullets in flight with
// their neighbour searches, the targets, physics and animation.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/BuiltInContent.h"
#include "content/EnemyAssembly.h"
#include "content/HeroAssembly.h"
#include "content/SceneContent.h"
#include "engine/physics/Physics.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/hero/BulletPlayer.h"
#include "game/hero/Guncontrol.h"
#include "game/hero/PlayerControl.h"

namespace {
using namespace engine;

// Walks its object round a circle, so chasing bullets keep turning after it.
class Orbit : public Component {
 public:
  float radius = 10, speed = 0.5f, angle = 0;

 protected:
  void Update() override {
    angle += speed * world().time().deltaTime();
    transform().set_position({radius * std::sin(angle), 0, radius * std::cos(angle)});
  }
};

void BM_HeroFrame(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  const int targets = static_cast<int>(state.range(1));
  // Electric: every bullet searches its neighbours each frame (the worst case); Spread: none.
  const typeGun type = static_cast<typeGun>(state.range(2));
  MemorySettingsStore store;
  Services services;
  services.store = &store;
  World w(services, 7);
  // The shipped roster, guns and rig; the guns' objects built from their values alone.
  grimward::HeroSetup setup = grimward::HeroSetupFrom(*grimward::BuiltInContent());
  setup.start = {};
  for (auto& g : setup.guns) g.bulletLife = 1e6f;  // the bullets stay in flight
  PlayerControl& hero = grimward::BuildHero(w, setup);
  std::vector<GameObject*> dummies;
  for (int i = 0; i < targets; ++i) {
    GameObject& go = w.CreateEmpty("Dummy");
    go.tag = KeySave::Enemy;
    go.layer = LayerIndex(GameLayer::Enemy);
    auto& col = go.AddComponent<Collider>();
    col.shape = Collider::Shape::Capsule;
    col.center = {0, 1, 0};
    col.isTrigger = true;
    auto& orbit = go.AddComponent<Orbit>();
    orbit.radius = 8 + static_cast<float>(i % 5) * 3;
    orbit.angle = static_cast<float>(i) * 0.7f;
    dummies.push_back(&go);
  }
  w.Step(1.0f / 60);
  hero.isControl = true;
  hero.timeAttack = 1e9f;  // the volleys below stand for the ones in flight
  std::string name(EnumName(type));
  hero.CheckGun(&name);
  Guncontrol& gun = *hero.GUn;
  const int perVolley = type == typeGun::Spread ? 6 : 1;
  for (int i = 0; i < bullets / perVolley; ++i)
    gun.Shoot(dummies[static_cast<std::size_t>(i % targets)]);
  for (int i = 0; i < 60; ++i) w.Step(1.0f / 60);
  for (auto _ : state) w.Step(1.0f / 60);
  int flying = 0;
  for (auto& r : gun.ListBL) flying += r && r->activeSelf() ? 1 : 0;
  state.counters["bullets"] = flying;
  state.counters["targets"] = targets;
}
BENCHMARK(BM_HeroFrame)
    ->Args({60, 30, static_cast<int>(typeGun::Electric)})
    ->Args({60, 30, static_cast<int>(typeGun::Spread)})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
}  // namespace
