// An enemy's new life and its shots: a unit taken again from its pool starts idle at once and
// walks again to a target it walked to in its last life; every shot wears its enemy's look.

#include <gtest/gtest.h>

#include "UnitFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct EnemyLives : UnitScene {
  void Kill(EnemyControl& e) { UnitScene::Kill(e, 3); }
};

TEST_F(EnemyLives, ANewLifeIsIdleAsSoonAsItIsGiven) {
  for (bool fromPool : {true, false}) {
    SCOPED_TRACE(fromPool ? "back from its pool" : "given to a living unit");
    world.reset();
    Boot();
    EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});
    Hero({1.5f, 0, 95});
    ASSERT_TRUE(StepUntil([&] { return Anim(e) == 2; }, 2));
    if (fromPool) {
      Kill(e);
      ASSERT_EQ(PoolSpawn::Instance()->Spawn(PoolOf(TypeEnemy::EnemyScorpling)), &e.gameObject());
    }
    e.SetInforHeroes(0);
    // Before its first frame: nothing of the last life's pose is left to be drawn.
    EXPECT_EQ(Anim(e), 0);
    EXPECT_FALSE(e.isDie);
    EXPECT_EQ(e.Health, e.MaxHealth);
  }
}

TEST_F(EnemyLives, AReusedWalkerWalksAgainToTheTargetOfItsLastLife) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyWolf, {0, 0, 95});  // 5 u/s, range 2.2
  Hero({8, 0, 95});
  ASSERT_TRUE(StepUntil([&] { return e.isMOve; }, 1));
  Step(static_cast<int>(0.3f / kDt));
  Kill(e);
  EnemyControl& again = Spawn(TypeEnemy::EnemyWolf, {0, 0, 95});
  ASSERT_EQ(&again, &e);
  ASSERT_TRUE(again.navMesh->isOnNavMesh());
  ASSERT_TRUE(StepUntil([&] { return again.isMOve; }, 1));
  const Vec3 start = again.transform().position();
  Step(static_cast<int>(0.5f / kDt));
  EXPECT_GT(again.transform().position().x - start.x, 1.5f) << "about 2.5 u in 0.5 s";
}

TEST_F(EnemyLives, EveryShotWearsTheLookOfTheEnemyThatFiredIt) {
  const struct {
    TypeEnemy type;
    float distance;
  } cases[] = {{TypeEnemy::EnemyIcicle, 8}, {TypeEnemy::EnemySnake, 8}, {TypeEnemy::EnemyWind, 8}};
  float x = -20;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    x += 10;  // each case in its own lane
    EnemyControl& e = Spawn(c.type, {x, 0, 95});
    Hero({x, 0, 95 + c.distance});
    BulletEnemy* shot = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
          for (auto* b : LiveBullets())
            if (b->numTakeDamage == 0) shot = b;
          return shot != nullptr;
        },
        4));
    ASSERT_LT(e.idIMBL, static_cast<int>(shot->ListimBL.size()));
    for (std::size_t i = 0; i < shot->ListimBL.size(); ++i)
      EXPECT_EQ(shot->ListimBL[i]->activeSelf(), static_cast<int>(i) == e.idIMBL) << "look " << i;
    Kill(e);
    for (auto* b : LiveBullets()) b->gameObject().SetActive(false);
  }
}

}  // namespace
