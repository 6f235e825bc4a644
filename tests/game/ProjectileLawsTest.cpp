// The projectile's motion laws at launch: each moving law faces its flight at once, a law
// that needs a target stays where it was armed without one, and a shot taken from a pool
// keeps nothing of its last flight.

#include <gtest/gtest.h>

#include "HeroFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Projectiles = HeroFixture;

struct Shot {
  GameObject* go;
  BulletPlayer* bl;
  engine::Rigidbody* body;
};

// A bare shot with a body, facing away from everything the cases aim at.
Shot MakeShot(engine::World& world) {
  auto& go = world.CreateEmpty("Shot");
  auto& bl = go.AddComponent<BulletPlayer>();
  bl.speedBL = 10;
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.useGravity = false;
  go.transform().LookAlong({0, 0, -1});
  return {&go, &bl, &body};
}

TEST_F(Projectiles, EveryMovingLawFacesItsFlightAsItIsArmed) {
  Build();
  auto& tg = Dummy({8, 0, 6});
  Step();
  const Vec3 offset{0, 1, 0};
  struct Case {
    const char* law;
    void (*arm)(BulletPlayer&, GameObject&, Vec3);
    Vec3 facing;
  } cases[] = {
      {"machine",
       [](BulletPlayer& b, GameObject& t, Vec3 o) {
         b.SetinforBulletMachine({0, 0, 0}, &t, 5, 0, 1, o);
       },
       engine::Normalized(Vec3{8, 1, 6})},
      {"rocket",
       [](BulletPlayer& b, GameObject& t, Vec3 o) {
         b.SetinforBulletRocket({0, 0, 0}, &t, &t, 5, 0, 1, o);
       },
       engine::Normalized(Vec3{8, 1, 6})},
      {"vector",
       [](BulletPlayer& b, GameObject&, Vec3) {
         b.SetinforBulletVector({0, 0, 0}, {3, 0, 4}, 5, 0, 1);
       },
       Vec3{0.6f, 0, 0.8f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.law);
    Shot s = MakeShot(*world);
    c.arm(*s.bl, tg, offset);
    EXPECT_NEAR(engine::Angle(s.go->transform().forward(), c.facing), 0, 0.01f);
    EXPECT_TRUE(s.bl->isMove);
    Step(4);
    // It flies the way it faces.
    const Vec3 moved = s.go->transform().position();
    EXPECT_NEAR(moved.magnitude(), s.bl->speedBL * 4 * kHeroDt, 1e-3f);
    EXPECT_NEAR(engine::Angle(moved, c.facing), 0, 0.05f);
    world->Destroy(*s.go);
  }
}

TEST_F(Projectiles, ALawThatNeedsATargetStaysWhereItWasArmedWithoutOne) {
  Build();
  Step();
  struct Case {
    const char* law;
    void (*arm)(BulletPlayer&, Vec3);
  } cases[] = {
      {"machine",
       [](BulletPlayer& b, Vec3 at) { b.SetinforBulletMachine(at, nullptr, 5, 0, 1, {}); }},
      {"rocket",
       [](BulletPlayer& b, Vec3 at) { b.SetinforBulletRocket(at, nullptr, nullptr, 5, 0, 1, {}); }},
      {"catapult",
       [](BulletPlayer& b, Vec3 at) { b.SetinforBulletCatapult(at, nullptr, 5, 0, 1, {}); }},
      {"chasing",
       [](BulletPlayer& b, Vec3 at) { b.SetinforBulletChasing(at, nullptr, 5, 0, 1, {}); }},
  };
  const Vec3 at{1, 2, 3};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.law);
    Shot s = MakeShot(*world);
    // Its last flight left a direction behind.
    s.bl->SetinforBulletVector({0, 0, 0}, {1, 0, 0}, 5, 0, 1);
    Step(2);
    c.arm(*s.bl, at);
    EXPECT_FALSE(s.bl->isMove);
    Step(32);
    EXPECT_EQ(s.go->transform().position(), at);
    EXPECT_EQ(s.body->velocity, (Vec3{}));
    world->Destroy(*s.go);
  }
}

TEST_F(Projectiles, AShotArmedAgainKeepsNothingOfItsLastFlight) {
  Build();
  auto& tg = Dummy({0, 0, 12});
  Step();
  Shot s = MakeShot(*world);
  s.body->useGravity = true;
  s.bl->SetinforBulletCatapult({0, 0, 0}, &tg, 5, 0, 3, {});
  Step(4);
  ASSERT_NE(s.body->velocity, (Vec3{}));
  s.bl->numTakeDamage = 3;
  auto& col = s.go->AddComponent<engine::Collider>();
  col.isTrigger = true;
  col.set_enabled(false);  // a spent shot's collider is off
  s.body->useGravity = false;
  // Back from its pool as a straight shot.
  s.bl->SetinforBulletVector({5, 1, 5}, {-1, 0, 0}, 7, 1, 2);
  EXPECT_EQ(s.body->velocity, (Vec3{}));
  EXPECT_FALSE(s.bl->lockOn);
  EXPECT_EQ(s.bl->numTakeDamage, 0);
  EXPECT_TRUE(s.bl->ChecktakeDamage());
  EXPECT_EQ(s.bl->Damage, 7);
  EXPECT_EQ(s.bl->isCrit, 1);
  EXPECT_EQ(s.bl->maxTakeDamage, 2);
  EXPECT_FALSE(s.bl->target);
  EXPECT_TRUE(col.enabled());
  Step(8);
  const Vec3 p = s.go->transform().position();
  EXPECT_NEAR(p.x, 5 - s.bl->speedBL * 8 * kHeroDt, 1e-3f);
  EXPECT_NEAR(p.y, 1, 1e-5f);
  EXPECT_NEAR(p.z, 5, 1e-5f);
}

// A chasing shot that reached its aim point keeps the way it came, so it flies on that way
// once its target is gone.
TEST_F(Projectiles, AChasingShotAtItsAimPointKeepsItsLastDirectionWhenTheTargetGoes) {
  Build();
  auto& mark = world->CreateEmpty("Mark");  // no body to hit: the shot reaches the point
  mark.transform().set_position({0, 0, 2});
  Step();
  Shot s = MakeShot(*world);
  s.bl->SetinforBulletChasing({0, 0, 0}, &mark, 5, 0, 1, {});
  Step(16);  // 2.5 u of flight for 2 u of way
  ASSERT_EQ(s.go->transform().position(), (Vec3{0, 0, 2}));
  EXPECT_NEAR(engine::Angle(s.bl->vtMove, {0, 0, 1}), 0, 1e-4f);
  world->Destroy(mark);
  Step(8);
  EXPECT_NEAR(s.go->transform().position().z, 2 + s.bl->speedBL * 8 * kHeroDt, 1e-3f);
}

// Without a pool to go back to, a shot that struck hides itself and leaves no effect behind.
TEST(ProjectileImpact, WithoutPoolsAShotThatStruckHidesItself) {
  engine::World world;
  auto& body = world.CreateEmpty("Body");
  auto& go = world.CreateEmpty("Shot");
  auto& bl = go.AddComponent<BulletPlayer>();
  world.Step(kHeroDt);
  ASSERT_EQ(PoolSpawn::Instance(), nullptr);
  bl.Explosion(body, PoolType::BulletE);
  EXPECT_FALSE(go.activeSelf());
  EXPECT_EQ(body.transform().childCount(), 0);
}

}  // namespace
