// The physics module's indexes: the per-layer lists the queries walk, the grid the step
// pairs colliders in, and the exact box-to-capsule distance. Each test fails when one of
// them goes stale or misses a case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Physics.h"

namespace {
using namespace engine;

constexpr float kDt = 1.0f / 64.0f;

struct IndexFixture : ::testing::Test {
  World world;
  Physics& physics = Physics::Of(world);

  Collider& Make(const std::string& name, Collider::Shape shape, Vec3 at, int layer = 0,
                 bool trigger = true) {
    GameObject& go = world.CreateEmpty(name);
    go.layer = layer;
    go.transform().set_position(at);
    auto& c = go.AddComponent<Collider>();
    c.shape = shape;
    c.isTrigger = trigger;
    return c;
  }
  std::vector<std::string> Found(Vec3 at, float r, LayerMask mask) {
    std::vector<std::string> out;
    for (auto& h : physics.OverlapSphere(at, r, mask)) out.push_back(h->gameObject().name);
    return out;
  }
  std::string Cast(Vec3 from, Vec3 dir, LayerMask mask) {
    auto hit = physics.SphereCast(from, 0.25f, dir, 50, mask);
    return hit ? hit->collider->gameObject().name : "";
  }
};

using Names = std::vector<std::string>;

struct EnterCount : Component {
  std::vector<std::string>* log;
  explicit EnterCount(std::vector<std::string>* l) : log(l) {}
  void OnTriggerEnter(Collider& other) override {
    log->push_back(gameObject().name + "+" + other.gameObject().name);
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back(gameObject().name + "-" + other.gameObject().name);
  }
};

TEST_F(IndexFixture, QueriesFollowALayerChangeAtOnce) {
  Collider& a = Make("a", Collider::Shape::Sphere, {0, 0, 0}, 1);
  Make("b", Collider::Shape::Sphere, {3, 0, 0}, 2);
  world.Step(kDt);
  EXPECT_EQ(Found({0, 0, 0}, 5, LayerBit(1)), Names{"a"});
  EXPECT_EQ(Cast({-5, 0, 0}, {1, 0, 0}, LayerBit(2)), "b");

  a.gameObject().layer = 2;  // no step in between
  EXPECT_TRUE(Found({0, 0, 0}, 5, LayerBit(1)).empty());
  EXPECT_EQ(Found({0, 0, 0}, 5, LayerBit(2)), (Names{"a", "b"}));
  EXPECT_EQ(Cast({-5, 0, 0}, {1, 0, 0}, LayerBit(2)), "a");

  // Copied from another object's layer, as templates hand theirs to their parts.
  GameObject& other = world.CreateEmpty("other");
  other.layer = 7;
  a.gameObject().layer = other.layer;
  EXPECT_EQ(Found({0, 0, 0}, 1, LayerBit(7)), Names{"a"});
  EXPECT_TRUE(Found({0, 0, 0}, 1, LayerBit(2)).empty());
  EXPECT_EQ(static_cast<int>(a.gameObject().layer), 7);
}

TEST_F(IndexFixture, AMoveIsSeenByItsLayerAfterAnotherLayerWasSearched) {
  Collider& a = Make("a", Collider::Shape::Sphere, {0, 0, 0}, 1);
  Make("b", Collider::Shape::Sphere, {0, 0, 0}, 2);
  Make("c", Collider::Shape::Sphere, {10, 0, 0}, 1);
  world.Step(kDt);
  EXPECT_EQ(Found({0, 0, 0}, 1, LayerBit(1)), Names{"a"});
  a.transform().set_position({-30, 0, 0});
  EXPECT_EQ(Found({0, 0, 0}, 1, LayerBit(2)), Names{"b"});  // only layer 2 brought up to date
  EXPECT_EQ(Found({-30, 0, 0}, 1, LayerBit(1)), Names{"a"});
  EXPECT_TRUE(Found({0, 0, 0}, 1, LayerBit(1)).empty());
  EXPECT_EQ(Cast({-40, 0, 0}, {1, 0, 0}, LayerBit(1)), "a");
  // Moved past its neighbour along x: the list is sorted again before it is walked.
  a.transform().set_position({20, 0, 0});
  EXPECT_EQ(Found({15, 0, 0}, 5, LayerBit(1)), (Names{"a", "c"}));
  EXPECT_EQ(Cast({30, 0, 0}, {-1, 0, 0}, LayerBit(1)), "a");
}

TEST_F(IndexFixture, WideCollidersAreFoundFromEitherEndAndAfterAResize) {
  Collider& wall = Make("wall", Collider::Shape::Box, {0, 0, 0}, 2, false);
  wall.size = {80, 2, 1};
  for (int i = 0; i < 20; ++i)
    Make("post" + std::to_string(i), Collider::Shape::Sphere, {-50.0f + 5 * i, 0, 5}, 2);
  Collider& ball = Make("ball", Collider::Shape::Sphere, {0, 0, -30}, 3);
  world.Step(kDt);
  for (float x : {-39.5f, 0.0f, 39.5f}) {
    auto near = Found({x, 0, 1.4f}, 1, LayerBit(2));
    EXPECT_EQ(near, Names{"wall"}) << x;
  }
  EXPECT_TRUE(Found({41, 0, 0}, 0.5f, LayerBit(2)).empty());
  EXPECT_EQ(Cast({35, 0, -10}, {0, 0, 1}, LayerBit(2)), "wall");

  wall.transform().set_localScale({0.05f, 1, 1});  // now 4 wide: the far ends are empty
  EXPECT_TRUE(Found({-39.5f, 0, 1.4f}, 1, LayerBit(2)).empty());
  EXPECT_EQ(Found({1.5f, 0, 1.4f}, 1, LayerBit(2)), Names{"wall"});

  ball.transform().set_localScale({40, 40, 40});  // radius 20: wide from now on
  EXPECT_EQ(Found({19, 0, -30}, 0.5f, LayerBit(3)), Names{"ball"});
  EXPECT_EQ(Found({-19, 0, -30}, 0.5f, LayerBit(3)), Names{"ball"});
  EXPECT_TRUE(Found({21, 0, -30}, 0.5f, LayerBit(3)).empty());
}

TEST_F(IndexFixture, StepPairsFollowLayerChangesAndTheMatrix) {
  std::vector<std::string> log;
  Collider& a = Make("a", Collider::Shape::Sphere, {0, 0, 0}, 1);
  Collider& b = Make("b", Collider::Shape::Sphere, {0.5f, 0, 0}, 2);
  a.gameObject().AddComponent<EnterCount>(&log);
  physics.SetLayerCollision(1, 2, false);
  world.Step(kDt);
  EXPECT_TRUE(log.empty());
  b.gameObject().layer = 3;  // 1 meets 3
  world.Step(kDt);
  EXPECT_EQ(log, Names{"a+b"});
  physics.SetLayerCollision(1, 3, false);
  world.Step(kDt);
  EXPECT_EQ(log, (Names{"a+b", "a-b"}));
  physics.SetLayerCollision(1, 3, true);
  world.Step(kDt);
  a.gameObject().layer = 40;  // no layer at all: meets nothing
  world.Step(kDt);
  EXPECT_EQ(log, (Names{"a+b", "a-b", "a+b", "a-b"}));
  EXPECT_FALSE(physics.InContact(a, b));
}

// Every overlapping trigger pair, worked out the slow way.
std::set<std::pair<std::uint64_t, std::uint64_t>> Expected(const Physics& physics,
                                                           const std::vector<Collider*>& all) {
  std::set<std::pair<std::uint64_t, std::uint64_t>> out;
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      Collider& a = *all[i];
      Collider& b = *all[j];
      if (!a.isTrigger && !b.isTrigger) continue;
      if (!physics.LayersCollide(a.gameObject().layer, b.gameObject().layer)) continue;
      if (Overlaps(a, b)) out.insert(std::minmax(a.id(), b.id()));
    }
  return out;
}

TEST_F(IndexFixture, TheGridFindsEveryTouchingPairOnceWhereverItLies) {
  // Small shapes packed into a few cells and straddling cell lines (also below zero), long
  // walls over many cells, a floor under everything, and a layer that meets nothing.
  Random r(17);
  std::vector<Collider*> all;
  std::vector<std::string> log;
  physics.SetLayerCollision(0, 4, false);
  physics.SetLayerCollision(1, 4, false);
  physics.SetLayerCollision(4, 4, false);
  Collider& floor = Make("floor", Collider::Shape::Box, {0, -1, 0}, 0, false);
  floor.size = {200, 1, 200};
  all.push_back(&floor);
  for (int i = 0; i < 6; ++i) {
    Collider& wall = Make("wall" + std::to_string(i), Collider::Shape::Box,
                          {r.Range(-20.0f, 20.0f), 0, r.Range(-20.0f, 20.0f)}, 1, i % 2 == 0);
    wall.size = {r.Range(10.0f, 50.0f), 2, 1};
    wall.transform().set_eulerAngles({0, r.Range(0.0f, 180.0f), 0});
    all.push_back(&wall);
  }
  auto shapeOf = [](int k) {
    return k == 0   ? Collider::Shape::Sphere
           : k == 1 ? Collider::Shape::Capsule
                    : Collider::Shape::Box;
  };
  for (int i = 0; i < 300; ++i) {
    Vec3 at{r.Range(-24.0f, 24.0f), r.Range(-1.0f, 1.0f), r.Range(-24.0f, 24.0f)};
    if (i % 5 == 0) at = {std::round(at.x / 4) * 4, at.y, std::round(at.z / 4) * 4};  // on lines
    Collider& c = Make("c" + std::to_string(i), shapeOf(r.Range(0, 3)), at, r.Range(0, 5),
                       r.Range(0, 4) != 0);
    c.radius = r.Range(0.2f, 1.5f);
    c.size = {r.Range(0.5f, 3.0f), 1, r.Range(0.5f, 3.0f)};
    c.transform().set_eulerAngles({0, r.Range(0.0f, 360.0f), 0});
    c.gameObject().AddComponent<EnterCount>(&log);
    all.push_back(&c);
  }
  for (int round = 0; round < 3; ++round) {
    log.clear();
    world.Step(kDt);
    auto expected = Expected(physics, all);
    std::set<std::pair<std::uint64_t, std::uint64_t>> open;
    for (std::size_t i = 0; i < all.size(); ++i)
      for (std::size_t j = i + 1; j < all.size(); ++j)
        if (physics.InContact(*all[i], *all[j]))
          open.insert(std::minmax(all[i]->id(), all[j]->id()));
    EXPECT_EQ(open, expected) << "round " << round;
    EXPECT_GT(expected.size(), 100u);
    // Each start is delivered once to each side that logs.
    std::set<std::string> unique(log.begin(), log.end());
    EXPECT_EQ(unique.size(), log.size()) << "round " << round;
    // Every trigger goes solid-free and everything moves: the next step starts afresh.
    for (std::size_t i = 1; i < all.size(); ++i) {
      Collider& c = *all[i];
      c.isTrigger = true;
      Vec3 p = c.transform().position();
      c.transform().set_position({p.x + r.Range(-3.0f, 3.0f), p.y, p.z + r.Range(-3.0f, 3.0f)});
    }
  }
}

// The smallest distance from a box to a vertical segment, by brute force along the segment.
float Sampled(const Collider& box, Vec3 bottom, float length) {
  float best = 1e30f;
  for (int i = 0; i <= 4000; ++i)
    best =
        std::min(best, box.DistanceTo(bottom + Vec3{0, length * static_cast<float>(i) / 4000, 0}));
  return best;
}

TEST_F(IndexFixture, CapsuleAgainstABoxUsesTheExactNearestPointOfItsSegment) {
  Collider& box = Make("box", Collider::Shape::Box, {0, 0, 0}, 0, false);
  Collider& cap = Make("cap", Collider::Shape::Capsule, {0, 0, 0});
  // expect: 1 touches, 0 does not, -1 as the brute force says (well away from touching).
  struct Case {
    const char* what;
    Vec3 boxEuler, boxSize, capAt;
    float radius, height;
    int expect;
  } cases[] = {
      {"beside a face, touching", {0, 0, 0}, {2, 2, 2}, {1.5f, 0, 0}, 0.5f, 3, 1},
      {"beside a face, a hair off", {0, 0, 0}, {2, 2, 2}, {1.502f, 0, 0}, 0.5f, 3, 0},
      {"above the top", {0, 0, 0}, {2, 2, 2}, {0, 2.4f, 0}, 0.5f, 3, 1},
      {"above the top with a gap", {0, 0, 0}, {2, 2, 2}, {0, 2.6f, 0}, 0.5f, 3, 0},
      {"below a turned box's corner", {0, 45, 0}, {2, 2, 2}, {1.3f, -1.9f, 0}, 0.5f, 2, 1},
      {"by a tilted plate's edge", {0, 0, 30}, {4, 0.5f, 4}, {2.2f, -1.0f, 0}, 0.3f, 2, -1},
      {"past a tilted plate's edge", {0, 0, 30}, {4, 0.5f, 4}, {3.2f, -1.0f, 0}, 0.3f, 2, -1},
      {"through a turned plate", {40, 25, 10}, {6, 0.2f, 6}, {0.5f, 0, 0.5f}, 0.1f, 4, 1},
      {"a capsule as short as a ball", {0, 45, 0}, {2, 2, 2}, {1.6f, 1.2f, 0}, 0.25f, 0.5f, -1},
  };
  for (const auto& c : cases) {
    box.transform().set_eulerAngles(c.boxEuler);
    box.size = c.boxSize;
    cap.transform().set_position(c.capAt);
    cap.radius = c.radius;
    cap.height = c.height;
    float half = std::max(0.0f, c.height / 2 - c.radius);
    float d = Sampled(box, c.capAt - Vec3{0, half, 0}, 2 * half);
    bool expect = c.expect < 0 ? d <= c.radius : c.expect == 1;
    if (c.expect < 0) {
      EXPECT_GT(std::fabs(d - c.radius), 0.02f) << c.what;
    }
    EXPECT_EQ(Overlaps(box, cap), expect) << c.what << " distance " << d;
  }
  // Arbitrary turns and places: the radius at which the capsule starts to touch, found by
  // halving, is the brute-force distance of its segment (the segment kept as it is).
  Random r(5);
  int checked = 0;
  for (int i = 0; i < 200; ++i) {
    box.transform().set_eulerAngles(
        {r.Range(0.0f, 360.0f), r.Range(0.0f, 360.0f), r.Range(0.0f, 360.0f)});
    box.size = {r.Range(0.2f, 4.0f), r.Range(0.2f, 4.0f), r.Range(0.2f, 4.0f)};
    Vec3 at{r.Range(-4.0f, 4.0f), r.Range(-4.0f, 4.0f), r.Range(-4.0f, 4.0f)};
    cap.transform().set_position(at);
    float half = r.Range(0.0f, 3.0f);
    float d = Sampled(box, at - Vec3{0, half, 0}, 2 * half);
    if (d < 0.01f) continue;  // the segment runs into the box
    ++checked;
    float lo = 0, hi = d + 1;
    for (int k = 0; k < 30; ++k) {
      float mid = 0.5f * (lo + hi);
      cap.radius = mid;
      cap.height = 2 * (mid + half);
      (Overlaps(box, cap) ? hi : lo) = mid;
    }
    EXPECT_NEAR(hi, d, 1e-3f) << "case " << i;
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
