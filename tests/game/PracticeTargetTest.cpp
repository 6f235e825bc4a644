/*
 * Kills, heals and distracts a practice enemy in a stepped scene, checking where it behaves like a
 * regular enemy and where it does not. Target builds the unit and runs its first frame, so a test
 * starts from a unit that is already set up; Step, Wait and StepUntil then move the clock. Deaths
 * are read from numEDemo on the Tutorial singleton, which SetUp fetches after the base scene is
 * built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "UnitFixture.h"
#include "content/SceneContent.h"
#include "engine/services/Log.h"
#include "game/enemies/EnemyTutorial.h"
#include "game/enemies/Traps.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/Tutorial.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct Practice : UnitScene {
  Tutorial* tutorial = nullptr;

  void SetUp() override {
    UnitScene::SetUp();
    tutorial = Tutorial::Instance();
  }
  // A practice target of the Scorpling standing at home; its first frame has run.
  EnemyTutorial& Target(Vec3 home, int level = 0) {
    auto fight = grimward::FightContentFrom(*Data());
    auto scorpling = std::find_if(fight.enemies.begin(), fight.enemies.end(),
                                  [](auto& k) { return k.data.type == TypeEnemy::EnemyScorpling; });
    GameObject& root = world->CreateEmpty("Practice");
    root.transform().set_position(home);
    // The cast down to EnemyTutorial relies on the factory passed here, which adds exactly that
    // component to the root.
    auto& e = static_cast<EnemyTutorial&>(grimward::BuildEnemyUnit(
        root, *world, *scorpling,
        [](GameObject& go) -> EnemyControl& { return go.AddComponent<EnemyTutorial>(); }));
    // Set before the first step, so that frame already runs with the chosen level.
    e.LevelEnemy = level;
    Step();
    return e;
  }
  void Wait(float seconds) {
    // The condition is never true, so the steps run for the whole time.
    StepUntil([] { return false; }, seconds);
  }
};

TEST_F(Practice, KilledItIsHiddenAfterOneSecondAndStandsAgainAtHomeWithFullHealthTenAfterTheBlow) {
  auto sink = std::make_shared<engine::CaptureSink>();
  engine::Log().AddSink(sink);
  auto level = engine::Log().level();
  engine::Log().set_level(engine::LogLevel::Debug);
  EnemyTutorial& e = Target({0, 0, 30}, 2);
  Wait(1);
  e.transform().set_position({3, 0, 33});  // walked off while fighting
  // Leaves one health point, so the hit of 1 below is the killing blow and the time read between
  // them is its moment.
  e.GetHit(e.Health - 1, 0);
  float blow = world->time().time();
  e.GetHit(1, 0);
  ASSERT_TRUE(e.isDie);
  EXPECT_FLOAT_EQ(e.checktimeResetEnemy, blow + 10);
  // 0.95 s and then 1.05 s after the blow bracket the hide at one second.
  Wait(0.95f);
  EXPECT_TRUE(e.Container->activeSelf());
  Wait(0.1f);
  EXPECT_FALSE(e.Container->activeSelf());
  EXPECT_TRUE(e.gameObject().activeSelf());  // the unit stays, so its clock runs
  GameObject* burst = world->Find("EfEnemyDie");
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_LT(engine::Distance(burst->transform().position(), e.transform().position()), 0.01f);
  EXPECT_FALSE(sink->Contains("Call reset Enemy"));
  EXPECT_EQ(tutorial->numEDemo, 1);
  // 1.05 s have passed, so 9.5 s more reaches 10.55 s, just beyond the return at 10 s.
  ASSERT_TRUE(StepUntil([&] { return !e.isDie; }, 9.5f));
  EXPECT_NEAR(world->time().time(), blow + 10, 2 * kDt);
  EXPECT_TRUE(e.Container->activeSelf());
  EXPECT_TRUE(e.Col->enabled());
  EXPECT_EQ(e.Health, e.MaxHealth);
  EXPECT_EQ(e.MaxHealth, 360);  // its own level again: 300 + trunc(60.0)
  EXPECT_LT(engine::Distance(e.transform().position(), e.DefaultPos), 0.1f);
  EXPECT_NEAR(e.DefaultPos.x, 0, 0.1f);
  EXPECT_NEAR(e.DefaultPos.z, 30, 0.1f);
  EXPECT_EQ(Anim(e), 0);
  engine::Log().RemoveSink(sink);
  engine::Log().set_level(level);
  EXPECT_TRUE(sink->Contains("Call reset Enemy ...................."));
}

TEST_F(Practice, EveryDeathOfTheSameTargetCountsOnceAndADoubleBlowOrAHitWhileDeadCountsNothing) {
  EnemyTutorial& e = Target({0, 0, 30});
  for (int life = 1; life <= 3; ++life) {
    e.GetHit(100000, 0);
    e.GetHit(100000, 0);  // a second killing hit in the same step
    // Halfway through the ten seconds it lies dead; the wait of up to 6 s below covers the rest.
    Wait(5);
    int health = e.Health;
    e.GetHit(50, 0);  // a bolt on the body while dead
    EXPECT_EQ(e.Health, health);
    EXPECT_EQ(tutorial->numEDemo, life);
    ASSERT_TRUE(StepUntil([&] { return !e.isDie; }, 6));
  }
  EXPECT_EQ(tutorial->numEDemo, 3);
}

TEST_F(Practice, ItsDeathPaysNothingAndLeavesItWhereItStood) {
  EnemyTutorial& e = Target({0, 0, 30});
  GameObject* parent = &world->CreateEmpty("ParentEnemyDemo");
  e.transform().SetParent(&parent->transform());
  int numE = Game().numEnemy = 5;
  e.GetSkillGold();
  e.GetHit(100000, 0);
  Wait(1.5f);
  EXPECT_EQ(tutorial->numEDemo, 1);
  EXPECT_EQ(Game().Gold, 0);
  EXPECT_EQ(Game().Exp, 0);
  // The counter was set to 5 before the kill, so a death that changed it in either direction would
  // show.
  EXPECT_EQ(Game().numEnemy, numE);
  EXPECT_EQ(MissionsLoginControl::Instance()->ListDailyMissions[0].numProcess, 0);
  EXPECT_EQ(ActivePickups(), 0);
  EXPECT_EQ(e.transform().parent(), &parent->transform());
  EXPECT_EQ(Director().transform().childCount(), 0);
}

TEST_F(Practice, AHeroJustPastTheCappedReachIsNeverFoundWhileARegularEnemyFindsIt) {
  EnemyTutorial& practice = Target({-40, 0, 60});
  EnemyControl& regular = Spawn(TypeEnemy::EnemyScorpling, {40, 0, 60});
  // Each hero stands 25 ahead of its enemy, one past the cap of 24, and the pairs are 80 apart so
  // neither enemy can take the other's hero.
  Hero({-40, 0, 85});
  Hero({40, 0, 85});
  float largest = 0, smallestAfterFull = 100;
  for (int i = 0; i < static_cast<int>(3 / kDt); ++i) {
    Step();
    largest = std::max(largest, practice.sizeCheckEnemy);
    // The minimum is taken only once the sweep has reached 24, so its growth from below does not
    // count, while a restart would pull it under 24.
    if (largest >= 24) smallestAfterFull = std::min(smallestAfterFull, practice.sizeCheckEnemy);
  }
  EXPECT_FALSE(practice.targetAttack);
  EXPECT_TRUE(regular.targetAttack);
  // The sweep holds at 24 instead of starting over from 0.
  EXPECT_GE(smallestAfterFull, 24);
  EXPECT_LT(largest, 24 + 3 * 60 * kDt);
}

TEST_F(Practice, AHeldTargetIsLetGoWhenItHidesTurnsItsColliderOffOrWalksPastTheReach) {
  enum Loss { Hidden, ColliderOff, PastReach };
  for (Loss loss : {Hidden, ColliderOff, PastReach}) {
    EnemyTutorial& e = Target({0, 0, 30});
    GameObject& h = Hero({0, 0, 40});
    // The target must be held first, or the check for its loss would pass without testing
    // anything.
    ASSERT_TRUE(StepUntil([&] { return e.targetAttack.get() == &h; }, 1)) << loss;
    if (loss == Hidden) h.SetActive(false);
    if (loss == ColliderOff) h.GetComponent<engine::Collider>()->set_enabled(false);
    // 31 from the unit, still inside the 40 leash from home: a regular enemy would hold on.
    if (loss == PastReach) h.transform().set_position(e.transform().position() + Vec3{0, 0, 31});
    Step();
    EXPECT_FALSE(e.targetAttack) << loss;
    // Both are hidden so that the next round's target meets only its own hero.
    e.gameObject().SetActive(false);
    h.SetActive(false);
  }
}

TEST_F(Practice, BoltsAreasAndStatusEffectsWorkOnItAsOnAnyEnemy) {
  EnemyTutorial& e = Target({0, 0, 30});
  EXPECT_EQ(e.gameObject().GetComponent<EnemyControl>(), &e);
  HeroArea({0, 0, 30}, 80);
  Step();
  EXPECT_EQ(e.Health, 300 - 80);
  e.GetSkillFire(3, nullptr);
  e.GetHit(10, 0);
  // The burn value of 3 adds to the hit of 10, so 220 drops by 13 to 207.
  EXPECT_EQ(e.Health, 300 - 80 - 13);
  e.GetSkillStun(0.8f, nullptr);
  Step();
  EXPECT_EQ(e.Anim->speed, 0);
}

}  // namespace
