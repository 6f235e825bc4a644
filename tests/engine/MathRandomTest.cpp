/*
 * Pins down the engine's angle conventions, its stop-at-target movement helpers, the seeded random
 * source and the camera's screen mapping. Expected values are compared through one shared per-axis
 * tolerance check, or exactly where the result must land on the target. The random test depends on
 * call order, because two generators with one seed agree only while they make the same draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/math/Math.h"

namespace {
using namespace engine;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, ConventionsLeftHandedYawAndEulerReadback) {
  // A positive yaw turns +z toward +x; yaw of a direction is atan2(x, z).
  ExpectNear(Quat::AngleAxis(90, Vec3::up()) * Vec3::forward(), Vec3::right());
  ExpectNear(Quat::LookRotation({1, 0, 0}).eulerAngles(), {0, 90, 0});
  ExpectNear(Quat::LookRotation({0, 0, -1}).eulerAngles(), {0, 180, 0});
  // Readback is in [0, 360) and the order is z, then x, then y.
  struct Case {
    Vec3 in, out;
  } cases[] = {{{0, -90, 0}, {0, 270, 0}},
               {{45, 0, 0}, {45, 0, 0}},
               {{-10, 30, 5}, {350, 30, 5}},
               {{30, 200, 10}, {30, 200, 10}}};
  // Angles are compared as plain numbers, so a zero axis must read back near 0, not near 360; -10
  // comes back as 350.
  for (auto& c : cases) ExpectNear(Quat::Euler(c.in).eulerAngles(), c.out, 1e-2f);
  ExpectNear(
      Quat::Euler({30, 60, 0}) * Vec3::forward(),
      Quat::AngleAxis(60, Vec3::up()) * (Quat::AngleAxis(30, Vec3::right()) * Vec3::forward()));
}

TEST(Math, NormaliseMoveAndRotateTowards) {
  // Below a length threshold the result is exactly zero, not a scaled-up direction; 0.00001 falls
  // under it and 0.00002 does not.
  EXPECT_EQ(Normalized(Vec3{0.00001f, 0, 0}), Vec3{});
  ExpectNear(Normalized(Vec3{0.00002f, 0, 0}), {1, 0, 0});
  // Move-towards stops at the target, never past it.
  EXPECT_EQ(MoveTowards(Vec3{0, 0, 0}, Vec3{0, 0, 1}, 5), (Vec3{0, 0, 1}));
  ExpectNear(MoveTowards(Vec3{0, 0, 0}, Vec3{0, 0, 10}, 2), {0, 0, 2});
  EXPECT_EQ(mathf::MoveTowards(1, 0, 3), 0);
  // Vector rotate-towards turns by radians and keeps the length when allowed none.
  Vec3 r = RotateTowards(Vec3::forward() * 2, Vec3::right(), kPi / 4, 0);
  ExpectNear(r, Vec3{0.70710678f, 0, 0.70710678f} * 2);
  ExpectNear(RotateTowards(Vec3::forward(), Vec3::right(), 10, 1), Vec3::right());
  // Quaternion rotate-towards turns by degrees.
  Quat q = Quat::RotateTowards(Quat::identity(), Quat::Euler({0, 90, 0}), 30);
  EXPECT_NEAR(q.eulerAngles().y, 30, 1e-3);
}

TEST(RandomSource, RangesAndDeterminism) {
  Random a(42), b(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = a.Range(0, 3);
    EXPECT_EQ(v, b.Range(0, 3));
    seen.insert(v);
    float f = a.Range(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 3.0f);
    // Results are dropped here and below: b only repeats a's draws so that the next integer
    // comparison still lines up.
    b.Range(2.0f, 3.0f);
    EXPECT_LE(a.insideUnitCircle().sqrMagnitude(), 1.0f);
    EXPECT_LE(a.insideUnitSphere().sqrMagnitude(), 1.0f);
    b.insideUnitCircle();
    b.insideUnitSphere();
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "the upper bound is excluded";
  // An empty integer range yields its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(-3, -2), -3);
  EXPECT_EQ(a.Range(1.5f, 1.5f), 1.5f);
}
}  // namespace

#include "engine/core/World.h"
#include "engine/render/Components.h"

namespace {
TEST(CameraTest, ScreenAndWorldPointsInvertEachOther) {
  engine::World world;
  auto& cam = world.CreateEmpty("Cam").AddComponent<engine::Camera>();
  cam.transform().set_position({0, 40, -40});
  cam.transform().set_eulerAngles({45, 0, 0});
  // Pixel (960, 540) must lie on the view axis, and z is the depth along forward: 10 units from
  // the camera gives about (0, 32.93, -32.93).
  engine::Vec3 centre = cam.ScreenToWorldPoint({960, 540, 10});
  ExpectNear(centre, engine::Vec3{0, 40, -40} + cam.transform().forward() * 10);
  engine::Vec3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint({100, 900, 25}));
  ExpectNear(back, {100, 900, 25}, 1e-2f);
}
}  // namespace
