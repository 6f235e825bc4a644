// A boss's reach, its cast's aim, the coins of its kill and its new life at home.

#include <gtest/gtest.h>

#include <cmath>

#include "UnitFixture.h"
#include "game/bosses/SkillEnemy.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct BossLives : UnitScene {
  void Kill(BossControl& b) { UnitScene::Kill(b, 8); }
  static float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

// A target just inside the reach is struck; one at the reach's edge or beyond is not.
TEST_F(BossLives, ATargetIsStruckOnlyInsideTheReach) {
  const struct {
    float distance;  // BossWorm stands; its reach is 12
    bool struck;
  } cases[] = {{11.9f, true}, {12.0f, false}, {12.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    world.reset();
    Boot();
    BossControl& b = Spawn(TypeBoss::BossWorm, {0, 0, 80});
    ASSERT_FLOAT_EQ(b.rangeAttack, 12);
    GameObject& h = Hero({0, 0, 80 + c.distance});
    // Its search grows a little every frame; the frame after it finds the target, it decides.
    ASSERT_TRUE(StepUntil([&] { return b.targetAttack.get() == &h; }, 10));
    Step();
    EXPECT_EQ(b.isAttack, c.struck);
    EXPECT_LT(Flat(b.transform().position(), {0, 0, 80}), 1e-3f) << "it stands";
  }
}

// The aim marker stands where the target stood as the cast began, so a slot's skill goes
// there even if the target moves on.
TEST_F(BossLives, ACastAimsWhereItsTargetStoodWhenItBegan) {
  BossControl& b = Spawn(TypeBoss::BossWorm, {0, 0, 80});  // stands, reach 12
  GameObject& h = Hero({3, 0, 86});
  ASSERT_TRUE(StepUntil([&] { return !b.attackDone; }, 6));
  GameObject* aim = b.oldTarget.get();
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(aim->transform().position(), (Vec3{3, 0, 86}));
  h.transform().set_position({-3, 0, 86});
  Step();
  EXPECT_EQ(aim->transform().position(), (Vec3{3, 0, 86}));
}

// Three coins, beside the three pieces of equipment the kill grants: six pickups.
TEST_F(BossLives, AKilledBossLeavesItsThreeCoinsWhereItFell) {
  BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80});
  auto coins = [] {
    int n = 0;
    for (auto& r : PoolSpawn::Instance()->getPool(PoolType::ItemBonues)->gameObjects)
      if (GameObject* g = r.get(); g && g->activeSelf()) ++n;
    return n;
  };
  ASSERT_EQ(coins(), 0);
  Kill(b);
  EXPECT_EQ(coins(), 6);
}

// Given a new life after its pool, a boss that fell away from home stands at home on the mesh
// from its first frame: nothing of where it fell pulls it back.
TEST_F(BossLives, AReusedBossStartsItsNewLifeAtHomeOnTheMesh) {
  BossControl& b = Spawn(TypeBoss::BossWolf, {0, 0, 80});
  const Vec3 home = b.DefaultPos;
  GameObject& h = Hero({0, 0, 80 + 14});
  ASSERT_TRUE(StepUntil([&] { return Flat(b.transform().position(), home) > 4; }, 4));
  const Vec3 fell = b.transform().position();
  Kill(b);
  h.SetActive(false);
  GameObject* again = PoolSpawn::Instance()->Spawn(PoolOf(TypeBoss::BossWolf));
  ASSERT_EQ(again, &b.gameObject());
  again->transform().set_position(fell);  // a pool hands it back where it was put away
  b.SetInforHeroes(0);
  Step();
  EXPECT_LT(Flat(b.transform().position(), home), 0.2f);
  EXPECT_TRUE(b.navMesh->isOnNavMesh());
}

// The cast frame of each slot launches that slot's own skill.
TEST_F(BossLives, EverySlotsCastFrameLaunchesItsSkill) {
  BossControl& b = Spawn(TypeBoss::BossWorm, {0, 0, 80});
  Hero({0, 0, 86});
  const struct {
    const char* slot;
    void (BossControl::*cast)();
    TypeSkillBoss BossControl::*type;
    std::array<int, 3> BossControl::*values;
  } slots[] = {{"1", &BossControl::Skill1, &BossControl::typeSk1, &BossControl::vtSkill1},
               {"2", &BossControl::Skill2, &BossControl::typeSk2, &BossControl::vtSkill2},
               {"3", &BossControl::Skill3, &BossControl::typeSk3, &BossControl::vtSkill3}};
  auto& punches = SkillEnemy::Instance()->ListPunch;
  auto live = [&] {
    int n = 0;
    for (auto& r : punches)
      if (GameObject* g = r.get(); g && g->activeSelf()) ++n;
    return n;
  };
  for (const auto& s : slots) {
    SCOPED_TRACE(s.slot);
    for (auto& r : punches)
      if (GameObject* g = r.get()) g->SetActive(false);
    // Only the slot under test punches; the others would launch something else.
    for (const auto& other : slots) b.*other.type = TypeSkillBoss::Tornado;
    b.*s.type = TypeSkillBoss::Punch;
    b.*s.values = {0, 60, 0};
    (b.*s.cast)();
    EXPECT_EQ(live(), 1);
  }
}

}  // namespace
