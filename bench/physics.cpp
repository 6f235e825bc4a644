// One physics step (bodies, then trigger pairs) and the target search the units run; the
// queries against Bullet's collision world (when it is installed) and the step's scaling.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"

#ifdef GRIMWARD_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {
using namespace engine;

// A fight's worth of colliders: walls, enemies (triggers while walking), bullets in flight.
void Populate(World& w, int enemies, int bullets) {
  // All placement draws come from the world's own generator, so the same seed and counts give the
  // same layout. Adding or reordering a draw changes everything placed after it.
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
    // Must match the LayerBit(8) mask in BM_OverlapSphereSearch, or that search finds no enemies.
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

// The arguments are the enemy and bullet counts. The world is not rebuilt between iterations, so
// each step continues from where the last one left the bodies.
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
      // Stops at the first radius with a hit. The radii run 0, 5, 10 up to 30, so one search costs
      // between one and seven queries.
      if (!hits.empty()) break;
    }
  }
}
BENCHMARK(BM_OverlapSphereSearch)->Unit(benchmark::kMicrosecond);
}  // namespace

// ---------------------------------------------------------------------------------------
// Queries over a field of 500 colliders, ours against Bullet's collision world on the same
// shapes and the same query list, and the step at growing collider counts.
namespace {

// Describes a collider without tying it to either engine, so that Build and BulletField can make
// the same shapes from one list.
struct Spec {
  Collider::Shape shape;
  Vec3 at;
  float yaw = 0;
  float radius = 0.5f, height = 2;
  Vec3 size{1, 1, 1};
};

// Capsules (units), small spheres (bullets) and turned boxes (walls) at a fixed density:
// one collider per 16 square units, so each has about as many neighbours at any count.
std::vector<Spec> Field(int n, std::uint32_t seed) {
  Random r(seed);
  // n colliders at 16 square units each need a square of side sqrt(16n), and this is half that
  // side. For n = 400 the side is 80, so positions run from -40 to 40.
  float half = std::sqrt(static_cast<float>(n) * 16) / 2;
  std::vector<Spec> out;
  for (int i = 0; i < n; ++i) {
    Spec s;
    s.at = {r.Range(-half, half), 1, r.Range(-half, half)};
    int kind = r.Range(0, 20);
    if (kind < 12) {
      s.shape = Collider::Shape::Capsule;
    } else if (kind < 17) {
      s.shape = Collider::Shape::Sphere;
      s.radius = 0.3f;
    } else {
      s.shape = Collider::Shape::Box;
      s.size = {4, 2, 1};
      s.yaw = r.Range(0.0f, 180.0f);
    }
    out.push_back(s);
  }
  return out;
}

Collider& Build(World& w, const Spec& s) {
  GameObject& go = w.CreateEmpty("c");
  go.transform().set_position(s.at);
  go.transform().set_eulerAngles({0, s.yaw, 0});
  auto& c = go.AddComponent<Collider>();
  c.shape = s.shape;
  c.radius = s.radius;
  c.height = s.height;
  c.size = s.size;
  // Only the boxes are solid; capsules and spheres are triggers.
  c.isTrigger = s.shape != Collider::Shape::Box;
  return c;
}

struct Query {
  Vec3 at, dir;
};

// Draws 64 start points from the same square that Field fills for this n, so n must match the
// field's count for the queries to cover it.
std::vector<Query> Queries(int n, std::uint32_t seed) {
  Random r(seed);
  float half = std::sqrt(static_cast<float>(n) * 16) / 2;
  std::vector<Query> out(64);
  for (auto& q : out) {
    q.at = {r.Range(-half, half), 1, r.Range(-half, half)};
    Vec2 d = r.insideUnitCircle();
    q.dir = Normalized(Vec3{d.x, 0, d.y});
    // A point drawn at the exact centre of the circle has no direction, so it falls back to +z;
    // otherwise the cast would go nowhere.
    if (q.dir == Vec3{}) q.dir = {0, 0, 1};
  }
  return out;
}

// Shared by both engines' benchmarks; changing a value for one side only would make their figures
// incomparable.
constexpr int kField = 500;
constexpr float kSearchRadius = 5, kCastRadius = 0.5f, kCastLength = 15;

// Member order matters: physics is a reference obtained from world, so world has to be constructed
// first. The constructor body then fills the field and runs one step before any query is timed.
struct OurField {
  World world{{}, 3};
  Physics& physics = Physics::Of(world);
  std::vector<Query> queries = Queries(kField, 11);
  OurField() {
    for (auto& s : Field(kField, 5)) Build(world, s);
    world.Step(1.0f / 60.0f);
  }
};

void BM_OverlapSphere500_Ours(benchmark::State& state) {
  OurField f;
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    // Cycles through the 64 queries, so a long run repeats the same list instead of depending on a
    // single spot.
    auto found =
        f.physics.OverlapSphere(f.queries[i++ % f.queries.size()].at, kSearchRadius, kAllLayers);
    hits += found.size();
    benchmark::DoNotOptimize(found);
  }
  // The average number of colliders found. Set beside the Bullet benchmark's counter, it shows
  // whether both sides answer the queries alike.
  state.counters["hits_per_query"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere500_Ours)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SphereCast500_Ours(benchmark::State& state) {
  OurField f;
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Query& q = f.queries[i++ % f.queries.size()];
    auto hit = f.physics.SphereCast(q.at, kCastRadius, q.dir, kCastLength, kAllLayers);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereCast500_Ours)->Repetitions(7)->ReportAggregatesOnly(true);

#ifdef GRIMWARD_HAVE_BULLET
// Each Bullet object keeps raw pointers to the ones it was given, so config, dispatcher and
// broadphase must be declared before world. The field and query seeds, 5 and 11, are those of
// OurField and must stay equal to them for a fair comparison.
struct BulletField {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<Query> queries = Queries(kField, 11);
  BulletField() {
    for (auto& s : Field(kField, 5)) {
      switch (s.shape) {
        case Collider::Shape::Sphere:
          shapes.push_back(std::make_unique<btSphereShape>(s.radius));
          break;
        case Collider::Shape::Capsule:
          // Bullet measures a capsule's height between the centres of its two end spheres, whereas
          // Spec holds the full height. Height 2 with radius 0.5 therefore becomes 2 - 1 = 1.
          shapes.push_back(std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius));
          break;
        case Collider::Shape::Box:
          // btBoxShape takes half extents: a wall of size 4, 2, 1 is passed as 2, 1, 0.5.
          shapes.push_back(
              std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f));
          break;
      }
      auto obj = std::make_unique<btCollisionObject>();
      obj->setCollisionShape(shapes.back().get());
      btTransform t;
      t.setIdentity();
      t.setOrigin({s.at.x, s.at.y, s.at.z});
      t.setRotation(btQuaternion(btVector3(0, 1, 0), s.yaw * kDeg2Rad));
      obj->setWorldTransform(t);
      world.addCollisionObject(obj.get());
      objects.push_back(std::move(obj));
    }
    world.updateAabbs();
  }
  // objects is declared after world and so is destroyed before it. Taking the objects out first
  // keeps the world from reaching freed ones in its own destructor.
  ~BulletField() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  static btTransform At(Vec3 p) {
    btTransform t;
    t.setIdentity();
    t.setOrigin({p.x, p.y, p.z});
    return t;
  }
};

struct Collect : btCollisionWorld::ContactResultCallback {
  std::vector<const btCollisionObject*> hits;
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper* other, int, int) override {
    const btCollisionObject* o = other->getCollisionObject();
    // Bullet reports contact points, and one object can give several. Keeping each object once
    // makes the count comparable with the colliders returned by OverlapSphere.
    if (std::find(hits.begin(), hits.end(), o) == hits.end()) hits.push_back(o);
    return 0;
  }
};

void BM_OverlapSphere500_Bullet(benchmark::State& state) {
  BulletField f;
  btSphereShape probe(kSearchRadius);
  // Never added to the world, so the probe does not count among its own hits.
  btCollisionObject query;
  query.setCollisionShape(&probe);
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    query.setWorldTransform(BulletField::At(f.queries[i++ % f.queries.size()].at));
    Collect found;
    f.world.contactTest(&query, found);
    hits += found.hits.size();
    benchmark::DoNotOptimize(found.hits);
  }
  state.counters["hits_per_query"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere500_Bullet)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SphereCast500_Bullet(benchmark::State& state) {
  BulletField f;
  btSphereShape ball(kCastRadius);
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Query& q = f.queries[i++ % f.queries.size()];
    // Bullet sweeps between two end points instead of along a direction: from (0, 1, 0) towards +z
    // with length 15, the end is (0, 1, 15).
    Vec3 to = q.at + q.dir * kCastLength;
    btCollisionWorld::ClosestConvexResultCallback cb({q.at.x, q.at.y, q.at.z}, {to.x, to.y, to.z});
    f.world.convexSweepTest(&ball, BulletField::At(q.at), BulletField::At(to), cb);
    hits += cb.hasHit() ? 1 : 0;
    benchmark::DoNotOptimize(cb.m_closestHitFraction);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereCast500_Bullet)->Repetitions(7)->ReportAggregatesOnly(true);
#endif

// Walks its object round a small circle, as units and bullets keep moving.
struct Circler : Component {
  Vec3 centre;
  float phase = 0;
  void Update() override {
    // Two radians per second, so a full circle takes about 3.14 seconds of world time.
    phase += world().time().deltaTime() * 2;
    // Computed from the fixed centre, not from the last position, so rounding errors do not make
    // the object drift away.
    transform().set_position(centre + Vec3{std::cos(phase), 0, std::sin(phase)} * 0.5f);
  }
};

// One step with a quarter of the colliders moving and the rest (walls, idle units) still.
void BM_PhysicsStepScaling(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  World world({}, 9);
  int i = 0;
  for (auto& s : Field(n, 21)) {
    Collider& c = Build(world, s);
    // Picks indexes 0, 4, 8 and so on, but skips those that are boxes. With 40 colliders at most
    // 10 move.
    if (i++ % 4 == 0 && s.shape != Collider::Shape::Box) {
      auto& m = c.gameObject().AddComponent<Circler>();
      m.centre = s.at;
      // i has already been incremented, so the phases are 1, 5, 9 and so on, and the movers do not
      // circle in step.
      m.phase = static_cast<float>(i);
    }
  }
  // An untimed first step keeps one-time setup work out of the measurement.
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  // The rate is colliders times iterations divided by time, and kInvert turns it into time per
  // collider per step. At 400 colliders, a step of 800 microseconds reports 2 microseconds. A
  // value that stays flat from 40 to 4000 means the step scales linearly.
  state.counters["per_collider"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepScaling)
    ->Arg(40)
    ->Arg(400)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
}  // namespace
