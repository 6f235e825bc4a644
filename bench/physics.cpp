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

struct OurField {
  World world{{}, 3};
  Physics& physics = Physics::Of(world);
  std::vector<Query> queries = Queries(kField, 11);
  std::vector<const Collider*> colliders;  // in the field's order
  OurField() {
    for (auto& s : Field(kField, 5)) colliders.push_back(&Build(world, s));
    world.Step(1.0f / 60.0f);
  }
  int IndexOf(const Collider* c) const {
    auto it = std::find(colliders.begin(), colliders.end(), c);
    return it == colliders.end() ? -1 : static_cast<int>(it - colliders.begin());
  }
  // The field's indices of the colliders within kSearchRadius of the query, ascending.
  std::vector<int> Overlaps(const Query& q) const {
    std::vector<int> out;
    for (auto& c : physics.OverlapSphere(q.at, kSearchRadius, kAllLayers))
      out.push_back(IndexOf(c.get()));
    std::sort(out.begin(), out.end());
    return out;
  }
  // The field's index of the first collider the cast ball meets (-1: none) and its distance.
  std::pair<int, float> Cast(const Query& q) const {
    auto hit = physics.SphereCast(q.at, kCastRadius, q.dir, kCastLength, kAllLayers);
    if (!hit) return {-1, 0.0f};
    return {IndexOf(hit->collider.get()), hit->distance};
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
          shapes.push_back(std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius));
          break;
        case Collider::Shape::Box:
          shapes.push_back(
              std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f));
          // Bullet rounds a box's edges by its margin (0.04): without it, the same box.
          shapes.back()->setMargin(0);
          break;
      }
      auto obj = std::make_unique<btCollisionObject>();
      obj->setCollisionShape(shapes.back().get());
      obj->setUserIndex(static_cast<int>(objects.size()));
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

// The objects a query shape touches. Bullet reports every contact point closer than its
// processing threshold, up to several units apart; only touching ones (distance <= 0)
// answer the question OverlapSphere answers.
struct Touching : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  std::vector<const btCollisionObject*> hits;
  explicit Touching(const btCollisionObject* query) : self(query) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObject* o = a->getCollisionObject();
    if (o == self) o = b->getCollisionObject();
    if (std::find(hits.begin(), hits.end(), o) == hits.end()) hits.push_back(o);
    return 0;
  }
};

// The nearest object the swept ball meets, leaving out those the ball already touches at its
// start (Bullet's own sweep counts them as hits at 0), as SphereCast does.
struct ClosestFromOutside : btCollisionWorld::ClosestConvexResultCallback {
  btCollisionWorld& world;
  btCollisionObject& start;  // the ball at the sweep's start
  ClosestFromOutside(btCollisionWorld& w, btCollisionObject& ball, const btVector3& from,
                     const btVector3& to)
      : ClosestConvexResultCallback(from, to), world(w), start(ball) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    Touching touching(&start);
    world.contactPairTest(&start, const_cast<btCollisionObject*>(r.m_hitCollisionObject), touching);
    if (!touching.hits.empty()) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, inWorld);
  }
};

std::vector<int> BulletOverlaps(BulletField& f, btCollisionObject& probe, const Query& q) {
  probe.setWorldTransform(BulletField::At(q.at));
  Touching found(&probe);
  f.world.contactTest(&probe, found);
  std::vector<int> out;
  for (auto* o : found.hits) out.push_back(o->getUserIndex());
  std::sort(out.begin(), out.end());
  return out;
}

std::pair<int, float> BulletCast(BulletField& f, btCollisionObject& ball, const Query& q) {
  Vec3 to = q.at + q.dir * kCastLength;
  ball.setWorldTransform(BulletField::At(q.at));
  ClosestFromOutside cb(f.world, ball, {q.at.x, q.at.y, q.at.z}, {to.x, to.y, to.z});
  f.world.convexSweepTest(static_cast<btConvexShape*>(ball.getCollisionShape()),
                          BulletField::At(q.at), BulletField::At(to), cb);
  if (!cb.hasHit()) return {-1, 0.0f};
  return {cb.m_hitCollisionObject->getUserIndex(), cb.m_closestHitFraction * kCastLength};
}

// Both engines asked every query of the list: the same colliders overlap, and the same
// collider is met first at the same distance (to Bullet's sweep tolerance). Empty when they
// agree; otherwise the first query they differ on.
std::string Disagreement() {
  OurField ours;
  BulletField theirs;
  btSphereShape probeShape(kSearchRadius), ballShape(kCastRadius);
  btCollisionObject probe, ball;
  probe.setCollisionShape(&probeShape);
  ball.setCollisionShape(&ballShape);
  for (std::size_t i = 0; i < ours.queries.size(); ++i) {
    const Query& q = ours.queries[i];
    const auto a = ours.Overlaps(q), b = BulletOverlaps(theirs, probe, q);
    if (a != b) {
      std::string why = "overlap query " + std::to_string(i) + " differs:";
      for (int k : a)
        if (!std::binary_search(b.begin(), b.end(), k))
          why += " ours only " + std::to_string(k) + " at " +
                 std::to_string(ours.colliders[k]->DistanceTo(q.at));
      for (int k : b)
        if (!std::binary_search(a.begin(), a.end(), k))
          why += " Bullet only " + std::to_string(k) + " at " +
                 std::to_string(ours.colliders[k]->DistanceTo(q.at));
      return why;
    }
    auto [ca, da] = ours.Cast(q);
    auto [cb, db] = BulletCast(theirs, ball, q);
    if (ca != cb || std::fabs(da - db) > 1e-2f)
      return "cast " + std::to_string(i) + " differs: collider " + std::to_string(ca) + " at " +
             std::to_string(da) + " against " + std::to_string(cb) + " at " + std::to_string(db);
  }
  return "";
}

// Times Bullet only on a field where it answers as ours does.
bool Agrees(benchmark::State& state) {
  static const std::string why = Disagreement();
  if (!why.empty()) state.SkipWithError(why.c_str());
  return why.empty();
}

void BM_OverlapSphere500_Bullet(benchmark::State& state) {
  if (!Agrees(state)) return;
  BulletField f;
  btSphereShape probeShape(kSearchRadius);
  btCollisionObject probe;
  probe.setCollisionShape(&probeShape);
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    probe.setWorldTransform(BulletField::At(f.queries[i++ % f.queries.size()].at));
    Touching found(&probe);
    f.world.contactTest(&probe, found);
    hits += found.hits.size();
    benchmark::DoNotOptimize(found.hits);
  }
  state.counters["hits_per_query"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere500_Bullet)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SphereCast500_Bullet(benchmark::State& state) {
  if (!Agrees(state)) return;
  BulletField f;
  btSphereShape ballShape(kCastRadius);
  btCollisionObject ball;
  ball.setCollisionShape(&ballShape);
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    auto hit = BulletCast(f, ball, f.queries[i++ % f.queries.size()]);
    hits += hit.first >= 0 ? 1 : 0;
    benchmark::DoNotOptimize(hit);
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
