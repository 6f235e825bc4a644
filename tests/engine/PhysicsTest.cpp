/*
 * Puts small scenes into a World and checks what its Physics reports: overlap queries, sphere
 * casts, trigger enters and exits, the layer matrix, shape bounds and simple body motion. The
 * fixture's helpers build the colliders, and TriggerLog components write the events they receive
 * into a vector that the test compares with the expected names. Queries look at the colliders as
 * they stand and often run with no step before them, while trigger pairs are opened by world.Step.
 * Creation order matters, because ties and the order of events within a pair follow it.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace engine;

// A power of two, so the step is exact in a float and 64 steps make exactly one second.
constexpr float kDt = 1.0f / 64.0f;

// gtest builds a new fixture for each test, so no collider leaks from one test to the next. Within
// a test they stay until destroyed, which is why looped cases either destroy their shapes or move
// along x.
struct PhysicsFixture : ::testing::Test {
  World world;
  // Must stay below world: members are initialised in declaration order, and this one is obtained
  // from the finished World.
  Physics& physics = Physics::Of(world);

  // Returns the live component, so a caller can still change its layer, scale or parent before the
  // first step or query.
  Collider& Sphere(const std::string& name, Vec3 at, float r, bool trigger = false, int layer = 0) {
    GameObject& go = world.CreateEmpty(name);
    go.layer = layer;
    go.transform().set_position(at);
    auto& c = go.AddComponent<Collider>();
    c.shape = Collider::Shape::Sphere;
    c.radius = r;
    c.isTrigger = trigger;
    return c;
  }
  // The size is the full edge length, not the half: an edge of 1 centred at -2.5 has its face at
  // -2. The yaw is in degrees about y.
  Collider& Box(const std::string& name, Vec3 at, Vec3 size, float yaw = 0, bool trigger = false) {
    GameObject& go = world.CreateEmpty(name);
    go.transform().set_position(at);
    go.transform().set_eulerAngles({0, yaw, 0});
    auto& c = go.AddComponent<Collider>();
    c.shape = Collider::Shape::Box;
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  // The height h includes both round ends. With r 0.5 and h 2 the shape reaches 1 up and down, and
  // its inner segment runs from -0.5 to 0.5.
  Collider& Capsule(const std::string& name, Vec3 at, float r, float h, bool trigger = false) {
    GameObject& go = world.CreateEmpty(name);
    go.transform().set_position(at);
    auto& c = go.AddComponent<Collider>();
    c.shape = Collider::Shape::Capsule;
    c.radius = r;
    c.height = h;
    c.isTrigger = trigger;
    return c;
  }
  // Keeps the order of the hits, so comparing the result checks the sorting as well as the
  // contents.
  static std::vector<std::string> Names(const std::vector<Ref<Collider>>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h->gameObject().name);
    return out;
  }
};

// Logs the trigger events its object receives.
struct TriggerLog : Component {
  // Not owned. Several objects share one vector, which makes the order of events between them
  // visible.
  std::vector<std::string>* log;
  explicit TriggerLog(std::vector<std::string>* l) : log(l) {}
  void OnTriggerEnter(Collider& other) override {
    // The receiver's name comes first, "+" marks a start and "-" an end. A pair whose two sides
    // both log therefore leaves two entries.
    log->push_back(gameObject().name + "+" + other.gameObject().name);
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back(gameObject().name + "-" + other.gameObject().name);
  }
};

// Distances run to the surface, not the centre: near 1.5, wall 2, tie 2, capsule 2.5, far 3.5. The
// wall precedes the tie because it was created first.
TEST_F(PhysicsFixture, OverlapIsNearestFirstAndSkipsWhatIsOffOrMaskedOut) {
  Sphere("far", {4, 0, 0}, 0.5f, true);
  Sphere("near", {2, 0, 0}, 0.5f);
  Capsule("capsule", {0, 0, 3}, 0.5f, 2);
  Box("wall", {-2.5f, 0, 0}, {1, 1, 1});                      // surface at 2.0 from the centre
  Sphere("tie", {0, 0, -2.5f}, 0.5f).gameObject().layer = 0;  // also 2.0 away, made later
  // This one and the next two are all less than 1 from the origin, so a failed filter would put
  // them at the front of the list.
  Sphere("masked", {1, 0, 0}, 0.5f, false, 5);
  Sphere("off", {1, 1, 0}, 0.5f).set_enabled(false);
  Sphere("hidden", {0, 1, 1}, 0.5f).gameObject().SetActive(false);

  auto hits = physics.OverlapSphere({0, 0, 0}, 4, LayerBit(0));
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "wall", "tie", "capsule", "far"}));
  // The sphere named far is the one trigger among the five hits, so ignoring triggers leaves four.
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 4, LayerBit(0), QueryTriggers::Ignore)).size(),
            4u);
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 3.5f, LayerBit(0))).back(), "far")
      << "touching counts";
  // The masked sphere is let in by this mask but ends at x 1.5, so it does not contain the point.
  EXPECT_EQ(Names(physics.OverlapSphere({2, 0, 0}, 0, kAllLayers)),
            (std::vector<std::string>{"near"}))
      << "radius 0 finds what contains the point";
}

TEST_F(PhysicsFixture, SphereCastReportsTravelAndContactAndIgnoresStartOverlaps) {
  Box("wall", {0, 0, 10}, {10, 4, 1});
  Box("around", {0, 0, 0}, {3, 3, 3});  // overlaps the start: ignored
  auto hit = physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "wall");
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3);  // wall face at 9.5, minus the radius
  // The point lies on the wall's surface, not at the centre of the moving sphere, and the normal
  // faces back against the cast.
  EXPECT_NEAR(hit->point.z, 9.5f, 1e-3);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3);
  // Contact needs a travel of 9, so 8.9 stops just short.
  EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 8.9f, kAllLayers));
  // Cast the other way, the sphere meets nothing but the box it started in, which does not count.
  EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, -1}, 20, kAllLayers));
  // A rotated wall is hit on its rotated face.
  Box("slanted", {20, 0, 0}, {1, 4, 10}, 45);
  auto h2 = physics.SphereCast({14, 0, 0}, 0.5f, {1, 0, 0}, 20, kAllLayers);
  ASSERT_TRUE(h2);
  // Face plane and sphere touch each sit 0.5 / cos 45° back along the ray.
  EXPECT_NEAR(h2->distance, 6 - std::sqrt(2.0f), 1e-3);
}

// A trigger is needed to open a pair but not to keep it: once open, the pair lasts until the
// shapes part, even if both have turned solid.
TEST_F(PhysicsFixture, TriggerPairsStickAcrossSolidSwitchesAndEndOnSeparation) {
  std::vector<std::string> log;
  Collider& zone = Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true);
  zone.gameObject().AddComponent<TriggerLog>(&log);
  Collider& unit = Capsule("unit", {10, 0, 0}, 0.5f, 2, true);
  unit.gameObject().AddComponent<TriggerLog>(&log);
  world.Step(kDt);
  EXPECT_TRUE(log.empty());
  unit.transform().set_position({1, 0, 0});
  world.Step(kDt);
  // Both sides are told, the collider created first before the other.
  EXPECT_EQ(log, (std::vector<std::string>{"zone+unit", "unit+zone"}));
  // Both turn solid: the pair goes on, no exit and no second enter.
  zone.isTrigger = unit.isTrigger = false;
  for (int i = 0; i < 5; ++i) world.Step(kDt);
  unit.transform().set_position({-1, 0, 0});  // teleport inside: still the same pair
  world.Step(kDt);
  // Still the two enters from before: six more steps and a teleport added nothing.
  EXPECT_EQ(log.size(), 2u);
  unit.transform().set_position({10, 0, 0});
  world.Step(kDt);
  // The last entry is the unit's, as the zone hears of the exit first, just as with the enter.
  EXPECT_EQ(log.back(), "unit-zone");
  EXPECT_EQ(physics.pairCount(), 0);
}

TEST_F(PhysicsFixture, BatchDeliversEveryStartEvenWhenTheAreaDisablesItselfFirst) {
  // An armed area hurts every target it touches in the frame it arms, though its first
  // handler switches it off.
  struct Area : Component {
    int hits = 0;
    // Runs once per enemy in the batch. The first call already disables the collider, yet the
    // other two must still arrive for hits to reach 3.
    void OnTriggerEnter(Collider&) override {
      ++hits;
      GetComponent<Collider>()->set_enabled(false);
    }
  };
  std::vector<std::string> log;
  Collider& area = Sphere("area", {0, 0, 0}, 2, true);
  auto& areaLogic = area.gameObject().AddComponent<Area>();
  for (const char* name : {"e1", "e2", "e3"}) {
    // The three enemies share one spot, but two solids form no pair, so the area's pairs are the
    // only ones that could stay open.
    Sphere(name, {1, 0, 0}, 0.5f).gameObject().AddComponent<TriggerLog>(&log);
  }
  world.Step(kDt);
  EXPECT_EQ(areaLogic.hits, 3);
  // Each enemy got its enter, then the exit of the pair that could not stay open.
  for (const char* name : {"e1", "e2", "e3"}) {
    // Looks for each enter anywhere in the log, since exits may stand between them.
    EXPECT_NE(std::find(log.begin(), log.end(), std::string(name) + "+area"), log.end()) << name;
  }
  EXPECT_EQ(physics.pairCount(), 0);
  // Re-arming inside the volume is a fresh enter with everything it touches.
  area.set_enabled(true);
  world.Step(kDt);
  // Three enters from the first arming and three from the second.
  EXPECT_EQ(areaLogic.hits, 6);
}

TEST_F(PhysicsFixture, DisableDeactivateAndDestroyEndPairsAtOnce) {
  struct Case {
    const char* what;
    std::function<void(Collider& hero)> act;
    // Switching off just the collider leaves the hero's log component active, so both sides hear
    // the exit. Once the whole object is inactive or destroyed, only the other side is told.
    std::vector<std::string> expect;
  } cases[] = {
      {"collider off", [](Collider& h) { h.set_enabled(false); }, {"heal-hero", "hero-heal"}},
      {"object off", [](Collider& h) { h.gameObject().SetActive(false); }, {"heal-hero"}},
      {"destroyed", [&](Collider& h) { world.Destroy(h.gameObject()); }, {"heal-hero"}},
  };
  float x = 0;
  for (auto& c : cases) {
    std::vector<std::string> log;
    Collider& heal = Box("heal", {x, 0, 0}, {4, 4, 4}, 0, true);
    heal.gameObject().AddComponent<TriggerLog>(&log);
    Collider& hero = Capsule("hero", {x, 0, 0}, 0.5f, 2);
    hero.gameObject().AddComponent<TriggerLog>(&log);
    world.Step(kDt);
    ASSERT_EQ(log.size(), 2u) << c.what;
    // Drops the two enters, so what is compared next comes from the action alone, with no step in
    // between.
    log.clear();
    c.act(hero);
    EXPECT_EQ(log, c.expect) << c.what << ": the exit must come inside the call";
    // The old zone stays in the world, so the next case is built 100 further on, well clear of its
    // width of 4.
    x += 100;
  }
}

TEST_F(PhysicsFixture, BodiesFlyUnderGravityAndKinematicOnesStay) {
  GameObject& ball = world.CreateEmpty("ball");
  auto& rb = ball.AddComponent<Rigidbody>();
  rb.isKinematic = false;
  rb.useGravity = true;
  rb.velocity = {1, 0, 0};
  GameObject& post = world.CreateEmpty("post");
  // isKinematic is left untouched here, so the check below also holds the default to kinematic: a
  // velocity of 5 on each axis moves nothing.
  post.AddComponent<Rigidbody>().velocity = {5, 5, 5};
  for (int i = 0; i < 64; ++i) world.Step(kDt);
  EXPECT_NEAR(ball.transform().position().x, 1, 1e-4);
  // Semi-implicit Euler: y = -g dt^2 n(n+1)/2.
  EXPECT_NEAR(ball.transform().position().y, -9.81f * kDt * kDt * 64 * 65 / 2, 1e-3);
  EXPECT_EQ(post.transform().position(), (Vec3{}));
}
}  // namespace

namespace {
// Checks Overlaps directly on two colliders, without a step. The numbers sit close to either side
// of the box's corner at 1.414.
TEST_F(PhysicsFixture, ShapePairsOverlapOnlyWhenTheyTouch) {
  Collider& box = Box("box", {0, 0, 0}, {2, 2, 2}, 45);  // corner reaches 1.414 along x
  struct Case {
    const char* what;
    // A function rather than a finished collider, so that each shape is created when its case runs
    // and destroyed after it.
    std::function<Collider&()> make;
    bool overlaps;
  } cases[] = {
      {"box reaches a box by its corner",
       [&]() -> Collider& {
         // Its near face is at 2.3 - 1 = 1.3, inside the corner's reach; the next box starts at
         // 1.5 and misses.
         return Box("b1", {2.3f, 0, 0}, {2, 2, 2});
       },
       true},
      {"box misses a box",
       [&]() -> Collider& {
         return Box("b2", {2.5f, 0, 0}, {2, 2, 2});
       },
       false},
      {"capsule beside the corner",
       [&]() -> Collider& {
         return Capsule("c1", {1.8f, 0, 0}, 0.5f, 2);
       },
       true},
      {"capsule above the box",
       [&]() -> Collider& {
         // The lower end is at 2.6 - 1 = 1.6, above the box top at 1. The next case ends at 0.9
         // and so dips in by 0.1.
         return Capsule("c2", {0, 2.6f, 0}, 0.5f, 2);
       },
       false},
      {"capsule ends just touch",
       [&]() -> Collider& {
         return Capsule("c3", {0, 1.9f, 0}, 0.5f, 2);
       },
       true},
  };
  for (auto& c : cases) {
    Collider& other = c.make();
    EXPECT_EQ(Overlaps(box, other), c.overlaps) << c.what;
    world.Destroy(other.gameObject());
  }
  Collider& a = Capsule("a", {0, 10, 0}, 0.5f, 2);
  // The inner segments end at y 10.5 and start at y 11, which leaves a gap of 0.5 up and 0.8
  // sideways. That is about 0.943, less than the radii's sum of 1.
  EXPECT_TRUE(Overlaps(a, Capsule("b", {0.8f, 11.5f, 0}, 0.5f, 2)));
  // Here the segments are 12.6 - 10.5 = 2.1 apart, more than the radii's sum.
  EXPECT_FALSE(Overlaps(a, Capsule("c", {0, 13.1f, 0}, 0.5f, 2)));
}
}  // namespace

namespace {
// A hit that destroys one side while the batch is delivered must not leave the other side
// "inside", nor cost a second target its enter.
TEST_F(PhysicsFixture, DestroyOnHitStillDeliversEveryEventAndClosesThePairs) {
  struct DestroyOnHit : Component {
    // True destroys the object that carries this component, false the one it touched.
    bool self = true;
    void OnTriggerEnter(Collider& other) override {
      world().Destroy(self ? gameObject() : other.gameObject());
    }
  };
  struct Case {
    const char* what;
    bool bulletFirst;  // the bullet has the lower id
    bool destroysSelf;
    // A destroyed object hears nothing more, while the survivor gets its exit straight after the
    // enter. If the bullet comes first and destroys e1, e1 never logs its own enter; if e1 comes
    // first, its enter is already logged. A bullet that destroyed itself has no enter with e2, but
    // e2 still gets both an enter and an exit.
    std::vector<std::string> expect;
  } cases[] = {
      {"bullet first, destroys itself",
       true,
       true,
       {"bullet+e1", "e1+bullet", "e1-bullet", "e2+bullet", "e2-bullet"}},
      {"bullet last, destroys itself",
       false,
       true,
       {"e1+bullet", "bullet+e1", "e1-bullet", "e2+bullet", "e2-bullet"}},
      {"bullet first, destroys the enemy",
       true,
       false,
       {"bullet+e1", "bullet-e1", "bullet+e2", "bullet-e2"}},
      {"bullet last, destroys the enemy",
       false,
       false,
       {"e1+bullet", "bullet+e1", "bullet-e1", "e2+bullet", "bullet+e2", "bullet-e2"}},
  };
  float x = 0;
  for (auto& c : cases) {
    std::vector<std::string> log;
    // Wrapped in a lambda so that it can run before or after the enemies are made, since creation
    // order decides which side of a pair is told first.
    auto bullet = [&] {
      Collider& b = Sphere("bullet", {x, 0, 0}, 0.3f, true);
      b.gameObject().AddComponent<TriggerLog>(&log);
      b.gameObject().AddComponent<DestroyOnHit>().self = c.destroysSelf;
    };
    if (c.bulletFirst) bullet();
    for (const char* name : {"e1", "e2"})
      Capsule(name, {x + 0.5f, 0, 0}, 0.5f, 2).gameObject().AddComponent<TriggerLog>(&log);
    if (!c.bulletFirst) bullet();
    world.Step(kDt);
    EXPECT_EQ(log, c.expect) << c.what;
    EXPECT_EQ(physics.pairCount(), 0) << c.what;
    for (auto* go : world.roots()) world.Destroy(*go);
    world.Step(kDt);
    x += 100;
  }
}
}  // namespace

namespace {
// A cast whose path passes exactly one radius from a shape touches it, as overlaps do.
TEST_F(PhysicsFixture, SphereCastThatGrazesAShapeAtItsRadiusHitsIt) {
  struct Case {
    const char* what;
    std::function<Collider&()> make;
    // The box is met at its front face, 9.5. The round shapes are exactly 1 off the path, the sum
    // of the radii, so they are touched only when the sphere is level with their centre.
    float distance;
  } cases[] = {
      {"box edge",
       [&]() -> Collider& {
         return Box("box", {1, 0, 10}, {1, 1, 1});
       },
       9.5f},
      {"sphere side",
       [&]() -> Collider& {
         return Sphere("ball", {1, 0, 10}, 0.5f);
       },
       10},
      {"capsule side",
       [&]() -> Collider& {
         return Capsule("pillar", {1, 0, 10}, 0.5f, 2);
       },
       10},
      {"sphere far away",
       [&]() -> Collider& {
         // Over a long distance the rounding grows: the squared distance to this centre is 3601,
         // where neighbouring floats are about 0.00024 apart.
         return Sphere("far", {1, 0, 60}, 0.5f);
       },
       60},
  };
  for (auto& c : cases) {
    Collider& target = c.make();
    auto hit = physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, kAllLayers);
    ASSERT_TRUE(hit) << c.what;
    // The tolerance is wide because a graze magnifies errors: if the sideways gap is off by 1e-6,
    // the travel changes by about 1.4e-3.
    EXPECT_NEAR(hit->distance, c.distance, 2e-2) << c.what;
    EXPECT_NEAR(hit->point.x, 0.5f, 1e-2) << c.what;
    // Start and radius each give way by 0.001, so the sphere reaches x 0.498 and misses the shape
    // at 0.5.
    EXPECT_FALSE(physics.SphereCast({-1e-3f, 0, 0}, 0.499f, {0, 0, 1}, 100, kAllLayers))
        << c.what << ": a hair further away misses";
    // Needed before the next case, or this shape would be hit in place of a farther one.
    world.Destroy(target.gameObject());
  }
}
}  // namespace

namespace {
TEST_F(PhysicsFixture, LayerMatrixDecidesWhichTriggerPairsStart) {
  constexpr int kBullet = 8, kEnemy = 9, kWall = 10;
  physics.SetLayerCollision(kBullet, kEnemy, false);
  physics.SetLayerCollision(kWall, kWall, false);
  EXPECT_FALSE(physics.LayersCollide(kEnemy, kBullet)) << "the matrix is symmetric";
  EXPECT_TRUE(physics.LayersCollide(kBullet, kWall));
  // Valid layers run from 0 to 31; a number outside that range meets nothing, in either position.
  EXPECT_FALSE(physics.LayersCollide(-1, 0));
  EXPECT_FALSE(physics.LayersCollide(0, 32));
  physics.SetLayerCollision(40, 0, false);  // out of range: ignored
  EXPECT_TRUE(physics.LayersCollide(0, 31));

  std::vector<std::string> log;
  struct Case {
    const char* a;
    int la;
    const char* b;
    int lb;
    bool pairs;
  } cases[] = {{"bullet", kBullet, "enemy", kEnemy, false},
               {"enemy", kEnemy, "bullet", kBullet, false},
               {"bullet", kBullet, "wall", kWall, true},
               {"wall", kWall, "wall2", kWall, false},
               {"enemy", kEnemy, "enemy2", kEnemy, true}};
  float x = 0;
  for (auto& c : cases) {
    log.clear();
    // Only the first object logs, so a started pair adds one entry, not two.
    Sphere(c.a, {x, 0, 0}, 1, true, c.la).gameObject().AddComponent<TriggerLog>(&log);
    Sphere(c.b, {x + 0.5f, 0, 0}, 1, true, c.lb);
    world.Step(kDt);
    EXPECT_EQ(log.size(), c.pairs ? 1u : 0u) << c.a << " with " << c.b;
    // The objects are left in place on purpose: the last check needs the first two cases still
    // overlapping.
    x += 10;
  }
  // Frees the pairs of the first two cases, whose loggers are the bullet and the enemy. The pairs
  // of the other cases are already open or still forbidden, so they add nothing.
  physics.SetLayerCollision(kBullet, kEnemy, true);
  log.clear();
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"bullet+enemy", "enemy+bullet"}))
      << "allowed again: the pairs start on the next step";
}

TEST_F(PhysicsFixture, ShapesFollowTheirWorldScaleAndRotation) {
  GameObject& holder = world.CreateEmpty("holder");
  // Three different sizes and a negative one, so that mixing up axes or keeping the sign changes
  // the result.
  holder.transform().set_localScale({2, 3, -1});
  struct Case {
    const char* what;
    std::function<Collider&()> make;
    Vec3 centre, extents;
    bool widestAtTheMiddle = true;  // its +x extreme lies level with the centre
  } cases[] = {
      {"sphere: radius by the largest axis, centre offset scaled",
       [&]() -> Collider& {
         // The largest scale is 3, so the radius is 0.5 * 3 = 1.5, and the offset of 1 along y
         // becomes 3.
         Collider& c = Sphere("s", {}, 0.5f);
         c.center = {0, 1, 0};
         c.transform().SetParent(&holder.transform(), false);
         return c;
       },
       {0, 3, 0},
       {1.5f, 1.5f, 1.5f}},
      {"sphere: a negative scale counts by size",
       [&]() -> Collider& {
         Collider& c = Sphere("neg", {}, 0.5f);
         c.transform().set_localScale({1, 1, -4});
         return c;
       },
       {},
       {2, 2, 2}},
      {"capsule: radius by x and z, height by y",
       [&]() -> Collider& {
         // The radius takes the larger of 2 and 1, giving 1. The height is 2 * 3 = 6, so it
         // reaches 3 up and down.
         Collider& c = Capsule("c", {}, 0.5f, 2);
         c.transform().SetParent(&holder.transform(), false);
         return c;
       },
       {},
       {1, 3, 1}},
      {"capsule shorter than its width is a sphere",
       [&]() -> Collider& {
         // The radius grows to 2 while the height stays 2, less than the width of 4, so the round
         // ends alone set the extent.
         Collider& c = Capsule("squat", {}, 0.5f, 2);
         c.transform().set_localScale({4, 1, 1});
         return c;
       },
       {},
       {2, 2, 2}},
      {"box turned 90 degrees swaps x and z",
       [&]() -> Collider& {
         return Box("b90", {}, {2, 1, 4}, 90);
       },
       {},
       {2, 0.5f, 1}},
      {"box turned 45 degrees",
       [&]() -> Collider& {
         // The half sizes 1 and 2 both project onto x, giving (1 + 2) / sqrt(2), about 2.121. That
         // extreme is a corner away from the centre line, so the touch check along x is switched
         // off.
         return Box("b45", {}, {2, 1, 4}, 45);
       },
       {},
       {3 / std::sqrt(2.0f), 0.5f, 3 / std::sqrt(2.0f)},
       false},
      {"scaled box under a scaled parent",
       [&]() -> Collider& {
         // The scales multiply to 2, 6 and -1, so the half sizes are 1, 3 and 0.5.
         Collider& c = Box("bs", {}, {1, 1, 1});
         c.transform().SetParent(&holder.transform(), false);
         c.transform().set_localScale({1, 2, 1});
         return c;
       },
       {},
       {1, 3, 0.5f}},
  };
  for (auto& c : cases) {
    Collider& col = c.make();
    auto b = col.bounds();
    for (int i = 0; i < 3; ++i) {
      float got[3] = {b.center.x, b.center.y, b.center.z};
      float want[3] = {c.centre.x, c.centre.y, c.centre.z};
      float gotE[3] = {b.extents.x, b.extents.y, b.extents.z};
      float wantE[3] = {c.extents.x, c.extents.y, c.extents.z};
      EXPECT_NEAR(got[i], want[i], 1e-4) << c.what << " centre " << i;
      EXPECT_NEAR(gotE[i], wantE[i], 1e-4) << c.what << " extent " << i;
    }
    // Queries see the same shape: just touching along x, and just missing beyond.
    Vec3 side = b.center + Vec3{b.extents.x + 0.25f, 0, 0};
    if (c.widestAtTheMiddle) {
      EXPECT_EQ(physics.OverlapSphere(side, 0.2501f, kAllLayers).size(), 1u) << c.what;
      EXPECT_EQ(physics.OverlapSphere(side, 0.24f, kAllLayers).size(), 0u) << c.what;
    }
    world.Destroy(col.gameObject());
    world.Step(kDt);
  }
}
}  // namespace

namespace {
TEST_F(PhysicsFixture, TouchingCountsAndOnlyTheTiltedPlatesOwnAxisSeparatesIt) {
  Collider& a = Sphere("a", {0, 0, 0}, 1);
  EXPECT_TRUE(Overlaps(a, Sphere("touching", {2, 0, 0}, 1)));
  EXPECT_FALSE(Overlaps(a, Sphere("apart", {2.01f, 0, 0}, 1)));
  // A wide thin plate facing the cube's corner: only the plate's normal separates them.
  Vec3 n = Normalized(Vec3{1, 1, 1});
  Collider& cube = Box("cube", {20, 0, 0}, {2, 2, 2});
  auto plate = [&](float along) -> Collider& {
    Collider& p = Box("plate", Vec3{20, 0, 0} + n * along, {10, 10, 0.1f});
    // Turns the plate's thin z axis onto n, so that its flat side faces the corner.
    p.transform().set_rotation(Quat::LookRotation(n));
    return p;
  };
  // Along n the cube reaches 3 / sqrt(3), about 1.732, and the plate adds 0.05. They part beyond
  // 1.782, so 1.9 is clear and 1.7 overlaps.
  EXPECT_FALSE(Overlaps(cube, plate(1.9f)));
  // The same test with the arguments swapped: the separating axis must be found whichever box owns
  // it.
  EXPECT_FALSE(Overlaps(plate(1.9f), cube));
  EXPECT_TRUE(Overlaps(cube, plate(1.7f)));
}

TEST_F(PhysicsFixture, SphereCastMissesWhatLiesBeyondAShapesEnds) {
  // The swept sphere covers 0.5 around the z axis up to z 20.5. The capsules stay 2 away from the
  // axis, the side box starts at x 1 and the far box at z 29.
  struct Case {
    const char* what;
    std::function<Collider&()> make;
  } cases[] = {
      {"capsule above the path",
       [&]() -> Collider& {
         return Capsule("high", {0, 3, 10}, 0.5f, 2);
       }},
      {"capsule below the path",
       [&]() -> Collider& {
         return Capsule("low", {0, -3, 10}, 0.5f, 2);
       }},
      {"sphere behind the start",
       [&]() -> Collider& {
         return Sphere("behind", {0, 0, -5}, 1);
       }},
      {"box beside the path",
       [&]() -> Collider& {
         return Box("beside", {2, 0, 10}, {2, 2, 2});
       }},
      {"box past the far end",
       [&]() -> Collider& {
         return Box("far", {0, 0, 30}, {2, 2, 2});
       }},
  };
  for (auto& c : cases) {
    Collider& target = c.make();
    EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20, kAllLayers)) << c.what;
    world.Destroy(target.gameObject());
  }
  // The capsule's round end is met where the sphere touches it, not at the cylinder.
  Capsule("end", {0, 1.3f, 10}, 0.5f, 2);  // bottom cap centre at y 0.8
  auto hit = physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20, kAllLayers);
  ASSERT_TRUE(hit);
  // Treating the capsule as an endless cylinder would report 10 - 1 = 9 instead.
  EXPECT_NEAR(hit->distance, 10 - 0.6f, 1e-3);  // 0.6 = sqrt(1 - 0.8^2)
}
}  // namespace

namespace {
TEST_F(PhysicsFixture, SphereCastTiesGoToTheEarlierColliderAndTheFullLengthCounts) {
  Sphere("left", {-0.5f, 0, 10}, 0.5f);
  Sphere("right", {0.5f, 0, 10}, 0.5f);
  auto hit = physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "left");
  // Each centre is 0.5 off the path and the radii sum to 1, so contact comes sqrt(1 - 0.25) before
  // z 10.
  EXPECT_NEAR(hit->distance, 10 - std::sqrt(0.75f), 1e-4);
  Box("wall", {20, 0, 10}, {10, 4, 1});
  // The wall's face at 9.5 less the radius makes 9 the exact travel needed, and the limit itself
  // is included.
  EXPECT_TRUE(physics.SphereCast({20, 0, 0}, 0.5f, {0, 0, 1}, 9, kAllLayers)) << "9 reaches 9";
  EXPECT_FALSE(physics.SphereCast({20, 0, 0}, 0.5f, {0, 0, 1}, 8.999f, kAllLayers));
}

TEST_F(PhysicsFixture, InContactFollowsTheOpenPairs) {
  Collider& zone = Sphere("zone", {0, 0, 0}, 1, true);
  Collider& unit = Sphere("unit", {1.5f, 0, 0}, 1);
  Collider& far = Sphere("far", {5, 0, 0}, 1);
  EXPECT_FALSE(physics.InContact(zone, unit)) << "not before the step";
  world.Step(kDt);
  EXPECT_TRUE(physics.InContact(zone, unit));
  // The order of the arguments does not matter.
  EXPECT_TRUE(physics.InContact(unit, zone));
  EXPECT_FALSE(physics.InContact(zone, far));
  // No step follows: disabling closes the pair at once.
  unit.set_enabled(false);
  EXPECT_FALSE(physics.InContact(zone, unit));
}
}  // namespace

namespace {
TEST_F(PhysicsFixture, ManyStillPairsStayOpenAndASeparationExitsBothSides) {
  std::vector<std::string> log;
  std::vector<Collider*> units;
  // Made right to left, so the sweep meets them in the opposite order to their ids.
  for (int i = 11; i >= 0; --i) {
    // With a spacing of 3, a unit ends at x + 1 and the next zone starts at x + 2, so each zone
    // meets just its own unit.
    float x = static_cast<float>(i) * 3;
    std::string n = std::to_string(i);
    Sphere("zone" + n, {x, 0, 0}, 1, true).gameObject().AddComponent<TriggerLog>(&log);
    units.push_back(&Sphere("unit" + n, {x + 0.5f, 0, 0}, 0.5f));
    units.back()->gameObject().AddComponent<TriggerLog>(&log);
  }
  world.Step(kDt);
  // Twelve pairs, each logged by both sides.
  EXPECT_EQ(log.size(), 24u);
  log.clear();
  for (int i = 0; i < 5; ++i) world.Step(kDt);
  EXPECT_EQ(log, std::vector<std::string>{}) << "no pair flickers";
  // The units were added from 11 downwards, so index 3 holds 11 - 3 = 8.
  units[3]->transform().set_position({100, 0, 0});  // unit8 walks off
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"zone8-unit8", "unit8-zone8"}));
}
}  // namespace

namespace {
// Shapes are cached; every way of moving or reshaping a collider must still reach queries
// and pairs at once.
TEST_F(PhysicsFixture, QueriesSeeEveryMoveAndReshapeWithoutAStep) {
  GameObject& rig = world.CreateEmpty("rig");
  GameObject& arm = world.CreateEmpty("arm", &rig.transform());
  Collider& tip = Sphere("tip", {}, 0.5f);
  tip.transform().SetParent(&arm.transform(), false);
  world.Step(kDt);
  // Counts the colliders within 0.1 of a point, which is 1 when the tip is there and 0 when it is
  // not.
  auto at = [&](Vec3 p) { return physics.OverlapSphere(p, 0.1f, kAllLayers).size(); };
  struct Case {
    const char* what;
    std::function<void()> act;
    // The cases build on each other: each position assumes that the earlier moves have been made.
    Vec3 expect;
  } cases[] = {
      {"grandparent moved",
       [&] {
         rig.transform().set_position({5, 0, 0});
       },
       {5, 0, 0}},
      {"parent turned",
       [&] {
         arm.transform().set_localPosition({0, 0, 2});
         arm.transform().set_localEulerAngles({0, 90, 0});
         // The arm now stands at (5, 0, 2), and its turn of 90 degrees carries local +z to world
         // +x, so the tip lands at (6, 0, 2).
         tip.transform().set_localPosition({0, 0, 1});
       },
       {6, 0, 2}},
      {"parent scaled",
       [&] {
         // The tip's offset of 1 from the arm becomes 3, which moves it from x 6 to x 8.
         arm.transform().set_localScale({3, 3, 3});
       },
       {8, 0, 2}},
      {"re-parented", [&] { tip.transform().SetParent(nullptr, true); }, {8, 0, 2}},
      {"moved alone",
       [&] {
         // World space keeps this to one unit straight up, whatever turn and scale the tip kept
         // from its former parent.
         tip.transform().Translate({0, 1, 0}, Space::World);
       },
       {8, 1, 2}},
  };
  for (auto& c : cases) {
    c.act();
    EXPECT_EQ(at(c.expect), 1u) << c.what;
    EXPECT_NEAR(Distance(tip.transform().position(), c.expect), 0, 1e-4) << c.what;
    world.Step(kDt);
  }
  // A collider given its size right after it was added is found with that size.
  Collider& wide = Sphere("wide", {40, 0, 0}, 0.5f);
  wide.radius = 3;
  // The point is 2.8 from the centre: inside a radius of 3, but out of reach for the 0.5 it was
  // created with.
  EXPECT_EQ(at({42.8f, 0, 0}), 1u);
  // Reshaped later, it takes the new size from the next step on.
  world.Step(kDt);
  wide.radius = 1;
  world.Step(kDt);
  EXPECT_EQ(at({42.8f, 0, 0}), 0u);
  // Confirms that the collider shrank to radius 1 and did not simply vanish from the queries.
  EXPECT_EQ(at({40.9f, 0, 0}), 1u);
}

TEST_F(PhysicsFixture, PairsFollowCollidersCarriedByTheirParent) {
  std::vector<std::string> log;
  Collider& zone = Box("zone", {10, 0, 0}, {2, 2, 2}, 0, true);
  zone.gameObject().AddComponent<TriggerLog>(&log);
  GameObject& cart = world.CreateEmpty("cart");
  Collider& rider = Sphere("rider", {}, 0.5f);
  // The rider's own local position is never changed again; it enters and leaves the zone because
  // the cart moves.
  rider.transform().SetParent(&cart.transform(), false);
  world.Step(kDt);
  EXPECT_TRUE(log.empty());
  cart.transform().set_position({10, 0, 0});
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"zone+rider"}));
  cart.transform().set_position({-10, 0, 0});
  world.Step(kDt);
  EXPECT_EQ(log.back(), "zone-rider");
}
}  // namespace
