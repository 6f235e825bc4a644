// One physics step (bodies, then trigger pairs) and the target search the units run.
#include <benchmark/benchmark.h>

#include "engine/physics/Physics.h"

namespace {
using namespace engine;

// A fight's worth of colliders: walls, enemies (triggers while walking), bullets in flight.
void Populate(World& w, int enemies, int bullets) {
  Random& r = w.random();
  for (int i = 0; i < 12; ++i) {
    auto& c = w.CreateEmpty("Wall").AddComponent<Collider>();
    c.shape = Collider::Shape::Box;
    c.size = {20, 4, 1};
    c.transform().set_position({r.Range(-40.0f, 40.0f), 2, r.Range(-40.0f, 40.0f)});
    c.transform().set_eulerAngles({0, r.Range(0.0f, 180.0f), 0});
  }
  for (int i = 0; i < enemies; ++i) {
    GameObject& go = w.CreateEmpty("Enemy");
    go.layer = 8;
    auto& c = go.AddComponent<Collider>();
    c.shape = Collider::Shape::Capsule;
    c.isTrigger = true;
    go.transform().set_position({r.Range(-40.0f, 40.0f), 1, r.Range(-40.0f, 40.0f)});
  }
  for (int i = 0; i < bullets; ++i) {
    GameObject& go = w.CreateEmpty("Bullet");
    auto& c = go.AddComponent<Collider>();
    c.radius = 0.3f;
    c.isTrigger = true;
    auto& rb = go.AddComponent<Rigidbody>();
    rb.isKinematic = false;
    rb.velocity = {r.Range(-20.0f, 20.0f), 0, r.Range(-20.0f, 20.0f)};
    go.transform().set_position({r.Range(-40.0f, 40.0f), 1, r.Range(-40.0f, 40.0f)});
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  World world({}, 7);
  Populate(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_PhysicsStep)->Args({40, 30})->Args({120, 80})->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereSearch(benchmark::State& state) {
  World world({}, 7);
  Populate(world, 120, 0);
  Physics& physics = Physics::Of(world);
  for (auto _ : state) {
    // The growing search of a unit looking for the nearest enemy.
    for (float radius = 0; radius <= 30; radius += 5) {
      auto hits = physics.OverlapSphere({0, 1, 0}, radius, LayerBit(8));
      benchmark::DoNotOptimize(hits);
      if (!hits.empty()) break;
    }
  }
}
BENCHMARK(BM_OverlapSphereSearch)->Unit(benchmark::kMicrosecond);
}  // namespace
