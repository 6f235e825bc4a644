/*
 * Runs single units in a booted scene through spawn, search, attack, damage, death and reuse, and
 * then checks the projectiles they fire. A typical test spawns a unit, places a hero and steps
 * until a state shows, reading the unit's flags and the number Anim gives: 0 idle, 2 attacking, 3
 * dead. StepUntil with a condition that stays false serves as a plain wait. Gold, experience and
 * mission counts carry over between kills within a test, so expected totals add up. A removed unit
 * waits in its pool, and a later Spawn of the same kind returns the same object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UnitFixture.h"
#include "content/EnemyAssembly.h"
#include "engine/services/Log.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/ItemBonues.h"
#include "game/enemies/Traps.h"
#include "game/foundation/KeySave.h"
#include "game/hero/BulletPlayer.h"
#include "game/hud/UIHealth.h"
#include "game/hud/txtHit.h"
#include "game/progression/MissionsLoginControl.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct Unit : UnitScene {};

TEST_F(Unit, NewLifeScalesWithTheLevelAndFillsTheBar) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95}, 5);
  // A level adds a tenth of the base health: 300 + 300 * 5 / 10 = 450. The hit of 45 below leaves
  // 405, which is 0.9 of the bar.
  EXPECT_EQ(e.MaxHealth, 450);  // 300 + trunc(150.0)
  EXPECT_EQ(e.Health, 450);
  EXPECT_EQ(e.Damage, 35);
  EXPECT_FALSE(e.isDie);
  EXPECT_FLOAT_EQ(e.UIHealthCOntrol->fill, 1.0f);
  e.GetHit(45, 0);
  EXPECT_FLOAT_EQ(e.UIHealthCOntrol->fill, 0.9f);
}

TEST_F(Unit, GrowingSphereFindsTheNearestCandidateFirstAndNothingPastItsReach) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});
  Hero({0, 0, 120});  // 25 away: inside the 30 reach
  // Created second, so taking it shows that the choice goes by distance and not by order of
  // creation.
  GameObject& near = Hero({12, 0, 95});
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(e.targetAttack); }, 1));
  EXPECT_EQ(e.targetAttack.get(), &near);
  EXPECT_TRUE(e.isMOve);
  EXPECT_EQ(e.targetMove, near.transform().position());
  // Radius: 120 u/s below 30, so 12 is reached within about 0.1 s.
  EXPECT_LT(world->time().time(), 0.2f);
}

TEST_F(Unit, CandidatePastTheReachIsNeverTakenAndTheSphereStartsOver) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});
  Hero({0, 0, 127});  // 32 away: reach 30
  float largest = 0;
  bool restarted = false;
  for (int i = 0; i < 128; ++i) {
    Step();
    if (e.sizeCheckEnemy < largest) restarted = true;
    largest = std::max(largest, e.sizeCheckEnemy);
  }
  EXPECT_FALSE(e.targetAttack);
  EXPECT_TRUE(restarted);
  // The size may pass the reach before the sphere starts over, so two steps of growth at 60 units
  // a second are allowed.
  EXPECT_LT(largest, 30 + 2 * 60 * kDt);
}

TEST_F(Unit, TargetInRangeIsAttackedOnTheAnimationCycle) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});  // attack 0.7 s, delay 1.2
  Hero({1.5f, 0, 95});
  int starts = 0, prev = Anim(e);
  for (int i = 0; i < static_cast<int>(5.0f / kDt); ++i) {
    Step();
    int now = Anim(e);
    // Counts changes into state 2, since one attack holds it over many frames. A fourth start
    // would come at about 5.7 s, after the loop ends.
    if (now == 2 && prev != 2) ++starts;
    prev = now;
  }
  EXPECT_TRUE(e.isAttack);
  EXPECT_FALSE(e.isMOve);
  // Starts at about 0, 1.9 and 3.8 s: the clip (0.7) plus the delay set at its end (1.2).
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(e.Col->isTrigger, false);  // standing to attack: solid
  Vec3 facing = e.Body->transform().forward();
  EXPECT_NEAR(facing.x, 1, 1e-3f);  // turned toward the hero, due east
  EXPECT_NEAR(facing.y, 0, 1e-3f);
}

// Its target gone past the leash, an attacking walker goes home and stands idle there.
TEST_F(Unit, AnEnemyWhoseTargetIsGoneGoesBackToIdle) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});  // leash 40, search 30
  Hero({1.5f, 0, 95});
  ASSERT_TRUE(StepUntil([&] { return e.isAttack && Anim(e) == 2; }, 2));
  hero->transform().set_position({0, 0, 95 + 45});
  ASSERT_TRUE(StepUntil([&] { return !e.targetAttack; }, 1));
  // The three conditions must hold in the same frame, because on the way home the unit is not
  // attacking but not yet idle either.
  ASSERT_TRUE(StepUntil([&] { return Anim(e) == 0 && !e.isAttack && !e.isMOve; }, 5));
  Step(static_cast<int>(1.0f / kDt));
  EXPECT_FALSE(e.targetAttack);
  EXPECT_FALSE(e.isAttack);
  EXPECT_EQ(Anim(e), 0);
  EXPECT_LT(std::hypot(e.transform().position().x, e.transform().position().z - 95), 3.5f);
}

TEST_F(Unit, AReusedEnemyStartsItsNewLifeIdleWithNoTarget) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});
  GameObject& h = Hero({1.5f, 0, 95});
  ASSERT_TRUE(StepUntil([&] { return !e.attackDone && Anim(e) == 2; }, 2));
  e.GetHit(100000, 0);
  ASSERT_TRUE(StepUntil([&] { return !e.gameObject().activeSelf(); }, 2));
  // Without this the new life could find the old hero and would not stay without a target.
  h.SetActive(false);
  EnemyControl& again = Spawn(TypeEnemy::EnemyScorpling, {10, 0, 100});
  ASSERT_EQ(&again, &e);
  EXPECT_EQ(Anim(again), 0);
  EXPECT_TRUE(again.attackDone);
  EXPECT_FALSE(again.targetAttack);
  EXPECT_FALSE(again.isDie);
}

// A walker given a target beyond its attack range walks there over the navmesh.
TEST_F(Unit, AWalkingEnemyWalksTheNavmeshToItsTarget) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyWolf, {0, 0, 95});  // 5 u/s, range 2.2
  ASSERT_TRUE(e.navMesh->isOnNavMesh());
  Hero({8, 0, 95});
  ASSERT_TRUE(StepUntil([&] { return e.isMOve; }, 1));
  const Vec3 start = e.transform().position();
  Step(static_cast<int>(0.5f / kDt));
  const Vec3 p = e.transform().position();
  EXPECT_GT(p.x - start.x, 1.5f) << "about 2.5 u in 0.5 s";
  EXPECT_LT(std::fabs(p.z - 95), 0.5f);
  EXPECT_TRUE(e.navMesh->isOnNavMesh());
  ASSERT_TRUE(StepUntil([&] { return e.isAttack; }, 3));
  EXPECT_LT(std::hypot(e.transform().position().x - 8, e.transform().position().z - 95), 2.2f);
}

TEST_F(Unit, TouchingTargetIsAttackedFromBeyondTheAttackRange) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});  // range 2
  // A body of radius 3 reaches to 0.2 from the unit's centre, so contact starts the attack
  // although 3.2 is past the range of 2.
  Hero({3.2f, 0, 95}, 3.0f);  // centre 3.2 away, touching the unit
  ASSERT_TRUE(StepUntil([&] { return e.isAttack; }, 1));
  EXPECT_TRUE(e.isCollTarget);
  EXPECT_EQ(Anim(e), 2);
  // Walking away ends the contact and the unit chases again.
  hero->transform().set_position({10, 0, 95});
  ASSERT_TRUE(StepUntil([&] { return e.isMOve; }, 1));
  EXPECT_FALSE(e.isCollTarget);
}

TEST_F(Unit, TargetBeyondTheLeashIsDroppedForAWanderPointNearHome) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});
  Hero({0, 0, 110});
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(e.targetAttack); }, 1));
  // The limit itself counts as too far: 135 - 95 = 40 already loses the target.
  hero->transform().set_position({0, 0, 95 + 40});  // exactly the leash: dropped
  Step();
  EXPECT_FALSE(e.targetAttack);
  Vec3 home = e.DefaultPos;
  EXPECT_EQ(home.x, 0);  // where it entered, on the ground
  EXPECT_EQ(home.z, 95);
  float dx = e.targetMove.x - home.x, dz = e.targetMove.z - home.z;
  EXPECT_LE(std::sqrt(dx * dx + dz * dz), 3.0f + 1e-4f);
  EXPECT_EQ(e.targetMove.y, home.y);
}

TEST_F(Unit, LeftAloneForFifteenSecondsItHealsAndAHitRestartsTheWait) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});
  e.GetHit(100, 0);
  StepUntil([] { return false; }, 10);
  e.GetHit(50, 0);
  // 24.9 s have passed since the first hit but 14.9 s since the second, so health is still 300 -
  // 100 - 50 = 150. The heal is then due within the next 0.2 s and has to reach full health.
  StepUntil([] { return false; }, 14.9f);
  EXPECT_EQ(e.Health, 150);
  StepUntil([&] { return e.Health == e.MaxHealth; }, 0.2f);
  EXPECT_EQ(e.Health, 300);
}

TEST_F(Unit, BurningHitsDealMoreAndTheHitNumberShowsWhatWasTaken) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});
  e.GetSkillFire(3, nullptr);
  e.GetHit(10, 1);
  // Burning raises the hit by three tenths, from 10 to 13. The critical flag changes the colour of
  // the number, not the damage.
  EXPECT_EQ(e.Health, 287);
  txtHit* shown = nullptr;
  for (auto* go : world->roots())
    if (go->activeSelf() && go->GetComponent<txtHit>()) shown = go->GetComponent<txtHit>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->txtvl->text, "13");
  EXPECT_EQ(shown->txtvl->color, txtHit::kColorCrit);
  Vec3 off = shown->transform().position() - e.transform().position();
  EXPECT_EQ(off.z, 0);
  EXPECT_LE(std::sqrt(off.x * off.x + off.y * off.y), 1.0f + 1e-5f);
  StepUntil([] { return false; }, 3.1f);
  e.GetHit(10, 0);
  // 287 - 10: the burn raised the hit above but took no health of its own during its 3 s.
  EXPECT_EQ(e.Health, 277);  // the burn is over
}

TEST_F(Unit, StunFreezesTheUnitWithItsMaterialThenItCarriesOn) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});
  auto ice = std::make_shared<engine::Material>();
  auto own = e.MeshEnemy->material;
  e.GetSkillStun(0.8f, ice);
  Hero({5, 0, 95});
  Step();
  EXPECT_EQ(e.MeshEnemy->material, ice);
  EXPECT_EQ(e.Anim->speed, 0);
  // Together with the step above this stays under the 0.8 s stun. The hero is 5 units away, so a
  // search running all this time would have found it.
  StepUntil([] { return false; }, 0.7f);
  EXPECT_FALSE(e.targetAttack);  // no search while stunned
  EXPECT_TRUE(StepUntil([&] { return static_cast<bool>(e.targetAttack); }, 0.3f));
  EXPECT_EQ(e.MeshEnemy->material, own);
  EXPECT_EQ(e.Anim->speed, 1);
}

TEST_F(Unit, StandingUnitTurnsToARandomWholeYawEveryFewSecondsAndLogsIt) {
  auto sink = std::make_shared<engine::CaptureSink>();
  // The log is shared by the whole process, so the sink and the level have to be put back after
  // the loop. A failing ASSERT in between would return early and skip that, so the checks inside
  // the loop have to stay EXPECTs.
  engine::Log().AddSink(sink);
  auto level = engine::Log().level();
  engine::Log().set_level(engine::LogLevel::Debug);
  EnemyControl& e = Spawn(TypeEnemy::EnemyWorm, {0, 0, 95});
  int turns = 0;
  // Unless the unit starts at yaw -1, its first pose counts as a turn. Turns 3.8 s apart fit 3
  // times into 12 s and turns 2.2 s apart 5 times, and the first pose makes that 6.
  float prevYaw = -1;
  for (int i = 0; i < static_cast<int>(12 / kDt); ++i) {
    float yaw = e.Body->transform().localEulerAngles().y;
    if (yaw != prevYaw) {
      ++turns;
      EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);
    }
    prevYaw = yaw;
    Step();
    EXPECT_GE(e.checktimerandomPos, -kDt);
    EXPECT_LE(e.checktimerandomPos, 3.8f);
  }
  engine::Log().RemoveSink(sink);
  engine::Log().set_level(level);
  EXPECT_GE(turns, 3);  // every 2.2 to 3.8 s over 12 s
  EXPECT_LE(turns, 6);
  EXPECT_TRUE(sink->Contains("Random Rotate Enemy"));
}

TEST_F(Unit, TwoHitsInOneStepPayTheKillOnce) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});
  int numE = Game().numEnemy = 5;
  e.GetHit(299, 0);
  EXPECT_FALSE(e.isDie);
  e.GetHit(1, 0);  // exactly 0 left: dead
  EXPECT_TRUE(e.isDie);
  // A hit on a dead unit changes nothing, so the reward below is paid once: 1% of 300 is 3 gold,
  // with 3 experience.
  e.GetHit(1000, 0);  // a pet bolt in the same step
  EXPECT_TRUE(e.isDie);
  EXPECT_FALSE(e.Col->enabled());
  EXPECT_EQ(Anim(e), 3);
  // At 0.9 s the dead unit still hangs under the director; by 1.1 s it is paid for, inactive and
  // detached, ready for reuse.
  StepUntil([] { return false; }, 0.9f);
  EXPECT_EQ(Game().Gold, 0);  // paid at removal, 1 s later
  EXPECT_EQ(e.transform().parent(), &Director().transform());
  StepUntil([] { return false; }, 0.2f);
  EXPECT_EQ(Game().Gold, 3);
  EXPECT_EQ(Game().Exp, 3);
  EXPECT_EQ(Game().numEnemy, numE - 1);
  EXPECT_EQ(MissionsLoginControl::Instance()->ListDailyMissions[0].numProcess, 1);
  EXPECT_FALSE(e.gameObject().activeSelf());
  EXPECT_EQ(e.transform().parent(), nullptr);
  EXPECT_EQ(ActivePickups(), 3);
}

// The gold itself is stored without a save: what makes it durable are the kill's own later
// saves (missions, experience), so it must be set before them.
TEST_F(Unit, AKillsGoldIsOnDiskOnceTheKillsSavesAreDone) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyScorpling, {0, 0, 95});
  e.GetHit(100000, 0);
  ASSERT_TRUE(StepUntil([&] { return !e.gameObject().activeSelf(); }, 2));
  ASSERT_EQ(Game().Gold, 3);
  EXPECT_EQ(store.Durable(KeySave::Gold), "3");
  BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80});  // 3000: 60 gold
  // The boss pays 2% of its health, 60 of 3000, so the total becomes 3 + 60 = 63.
  b.GetHit(100000, 0);
  ASSERT_TRUE(StepUntil([&] { return !b.gameObject().activeSelf(); }, 2));
  ASSERT_EQ(Game().Gold, 63);
  EXPECT_EQ(store.Durable(KeySave::Gold), "63");
}

TEST_F(Unit, GoldMarkPaysHalfAgainAndASmallUnitStillCountsAsAKill) {
  // Gold is 1% of the base health, half as much again with the mark, cut to a whole number: for
  // 300, 4.5 becomes 4; for 100, 1.5 becomes 1; 99 gives 0. Experience ignores the mark.
  const struct {
    int healthDefault;
    bool mark;
    int gold, exp;
  } cases[] = {{300, true, 4, 3}, {100, true, 1, 1}, {99, false, 0, 0}, {1000, false, 10, 10}};
  int gold = 0, exp = 0, kills = 0;
  for (const auto& c : cases) {
    EnemyControl& e = Spawn(TypeEnemy::EnemyWolf, {0, 0, 95});
    e.HealthDefault = c.healthDefault;
    // Starts a new life so that the changed base health takes effect. The mark has to be set after
    // it, because a new life clears the mark.
    e.SetInforHeroes(0);
    if (c.mark) e.GetSkillGold();
    e.GetHit(100000, 0);
    StepUntil([] { return false; }, 1.1f);
    gold += c.gold;
    exp += c.exp;
    ++kills;
    EXPECT_EQ(Game().Gold, gold) << c.healthDefault;
    EXPECT_EQ(Game().Exp, exp) << c.healthDefault;
    EXPECT_EQ(MissionsLoginControl::Instance()->ListDailyMissions[0].numProcess, kills);
  }
}

TEST_F(Unit, ReusedUnitStartsWithoutTheGoldMarkAndKeepsItsFirstHome) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyWolf, {0, 0, 95});
  e.GetSkillGold();
  e.GetHit(100000, 0);
  StepUntil([] { return false; }, 1.1f);
  EnemyControl& again = Spawn(TypeEnemy::EnemyWolf, {10, 0, 100}, 2);
  ASSERT_EQ(&again, &e);
  EXPECT_FALSE(e.isHitGold);
  EXPECT_FALSE(e.isDie);
  EXPECT_TRUE(e.Col->enabled());
  EXPECT_EQ(e.Health, 312);  // 260 + trunc(52.0)
  // Home stays where the first spawn put it, at x 0 and z 95; the second spawn at 10 and 100 does
  // not move it.
  EXPECT_EQ(e.DefaultPos.x, 0);
  EXPECT_EQ(e.DefaultPos.z, 95);
}

TEST_F(Unit, HeroDamageAreaHurtsWhatItTouchesWhenArmedAndNoLaterArrival) {
  EnemyControl& first = Spawn(TypeEnemy::EnemyWorm, {0, 0, 95});
  EnemyControl& late = Spawn(TypeEnemy::EnemyWorm, {20, 0, 95});
  TakeDamageKnight& area = HeroArea({0, 0, 95}, 80, 1);
  auto& col = *area.GetComponent<engine::Collider>();
  Step();
  // The area hurts what it overlaps within one step and then turns its collider off. The late
  // unit, moved in afterwards, keeps its 450.
  EXPECT_EQ(first.Health, 450 - 80);
  EXPECT_FALSE(col.enabled());
  late.transform().set_position({1, 0, 95});
  Step(3);
  EXPECT_EQ(late.Health, 450);
  // Armed again, it hurts whoever it touches then.
  area.SetInforTakeDamage({1, 0, 95}, 10, 1, 0);
  Step();
  // Both units are inside now: 450 - 10 = 440 and 370 - 10 = 360, so an earlier hit gives no
  // protection from a newly armed area.
  EXPECT_EQ(late.Health, 440);
  EXPECT_EQ(first.Health, 360);
}

}  // namespace

namespace {

// Ties a motion law to an enemy that fires it, the pool its shot comes from, and a distance at
// which that enemy attacks.
struct LawCase {
  TypeEnemy type;
  TypeBLMove law;
  PoolType pool;
  float distance;
};

// The live projectiles of a pool.
std::vector<BulletEnemy*> Shots(engine::World& w, PoolType pool) {
  std::vector<BulletEnemy*> out;
  // Shots in use are found as active scene roots named after their pool's enum value; renaming or
  // parenting one would hide it from this search.
  std::string name(EnumName(pool));
  for (auto* go : w.roots())
    if (go->activeSelf() && go->name == name)
      if (auto* b = go->GetComponent<BulletEnemy>()) out.push_back(b);
  return out;
}

// The laws that steer to a target stay where they were launched without one; the others
// face the way they fly from the launch on.
TEST_F(Unit, AProjectileWithoutATargetStaysAndOneLaunchedFacesItsFlight) {
  auto* pools = PoolSpawn::Instance();
  const Vec3 start{2, 1, 90};
  for (TypeBLMove law :
       {TypeBLMove::Machine, TypeBLMove::Rocket, TypeBLMove::Catapult, TypeBLMove::Chasing}) {
    SCOPED_TRACE(EnumName(law));
    auto* bl = pools->Spawn(PoolType::BulletE)->GetComponent<BulletEnemy>();
    switch (law) {
      case TypeBLMove::Machine:
        bl->SetinforBulletMachine(start, nullptr, 10, 0, 1, {});
        break;
      case TypeBLMove::Rocket:
        bl->SetinforBulletRocket(start, nullptr, nullptr, 10, 0, 1, {});
        break;
      case TypeBLMove::Catapult:
        bl->SetinforBulletCatapult(start, nullptr, 10, 0, 1, {});
        break;
      default:
        bl->SetinforBulletChasing(start, nullptr, 10, 0, 1, {});
        break;
    }
    Step(10);
    EXPECT_EQ(bl->transform().position(), start);
    bl->gameObject().SetActive(false);
  }
  GameObject& target = Hero({2, 1, 100});
  const struct {
    TypeBLMove law;
    Vec3 facing;
  } cases[] = {{TypeBLMove::Machine, {0, 0, 1}},
               {TypeBLMove::Rocket, {0, 0, 1}},
               {TypeBLMove::Vector, {1, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.law));
    auto* bl = pools->Spawn(PoolType::BulletE)->GetComponent<BulletEnemy>();
    // The facing is read without a step in between, so it has to come from the launch call itself.
    // The Vector direction {3, 0, 0} comes out as the unit vector {1, 0, 0}.
    bl->transform().set_eulerAngles({0, 180, 0});  // facing away from where it will fly
    if (c.law == TypeBLMove::Machine)
      bl->SetinforBulletMachine(start, &target, 10, 0, 1, {});
    else if (c.law == TypeBLMove::Rocket)
      bl->SetinforBulletRocket(start, &target, &target, 10, 0, 1, {});
    else
      bl->SetinforBulletVector(start, {3, 0, 0}, 10, 0, 1);
    const Vec3 f = bl->transform().forward();
    EXPECT_NEAR(f.x, c.facing.x, 1e-4f);
    EXPECT_NEAR(f.y, c.facing.y, 1e-4f);
    EXPECT_NEAR(f.z, c.facing.z, 1e-4f);
    bl->gameObject().SetActive(false);
  }
}

TEST_F(Unit, EveryMotionLawLaunchesOneUncriticalHitAtTheTargetThatBurstsOnIt) {
  const LawCase cases[] = {
      {TypeEnemy::EnemyScorpling, TypeBLMove::Nomove, PoolType::BulletE, 1.5f},
      {TypeEnemy::EnemyIcicle, TypeBLMove::Machine, PoolType::BulletE, 8},
      {TypeEnemy::EnemySnake, TypeBLMove::Chasing, PoolType::BulletE, 8},
      {TypeEnemy::EnemyWind, TypeBLMove::Vector, PoolType::BulletE, 8},
      {TypeEnemy::EnemySunflowerFairy, TypeBLMove::Rocket, PoolType::BulletE, 10},
      {TypeEnemy::EnemyWorm, TypeBLMove::Catapult, PoolType::FlashE, 10},
  };
  float x = -30;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.law)));
    x += 10;  // each case in its own lane
    EnemyControl& e = Spawn(c.type, {x, 0, 95});
    ASSERT_EQ(e.typeBLMove, c.law);
    GameObject& h = Hero({x, 0, 95 + c.distance});
    h.AddComponent<engine::Collider>();  // a body to aim at: capsule of the hero's size
    auto* col = h.GetComponents<engine::Collider>().back();
    col->shape = engine::Collider::Shape::Capsule;
    col->radius = 0.5f;
    col->height = 1.8f;
    col->center = {0, 0.9f, 0};
    BulletEnemy* shot = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
          // A fresh shot has hit nothing yet. Nomove and Vector shots are accepted without a
          // matching target, because those laws do not steer to one.
          for (auto* b : Shots(*world, c.pool))
            if (b->numTakeDamage == 0 && (b->target.get() == &h || c.law == TypeBLMove::Nomove ||
                                          c.law == TypeBLMove::Vector))
              shot = b;
          return shot != nullptr;
        },
        3));
    EXPECT_EQ(shot->type, c.law);
    EXPECT_EQ(shot->Damage, e.Damage);
    EXPECT_EQ(shot->isCrit, 0);
    EXPECT_EQ(shot->maxTakeDamage, 1);
    EXPECT_EQ(shot->typePoolBullets, c.pool);
    ASSERT_TRUE(StepUntil([&] { return !shot->gameObject().activeSelf(); }, 3));
    EXPECT_EQ(shot->numTakeDamage, 1);  // it burst on the hero, not by its lifetime
    // Empties the lane before the next case: 1.1 s outlasts the one-second removal, so neither the
    // old unit nor its hero is left to fire or be hit.
    e.GetHit(100000, 0);
    world->Destroy(h);
    StepUntil([] { return false; }, 1.1f);
  }
}

TEST_F(Unit, ProjectileLookIsChosenByIdAndAnUnknownIdChangesNothing) {
  BulletEnemy* b = PoolSpawn::Instance()->Spawn(PoolType::BulletE)->GetComponent<BulletEnemy>();
  ASSERT_EQ(b->ListimBL.size(), 8u);
  // Gives the index when exactly one look is active; two active looks give -2, which matches no
  // index.
  auto shown = [&] {
    int n = -1, count = 0;
    for (std::size_t i = 0; i < b->ListimBL.size(); ++i)
      if (b->ListimBL[i]->activeSelf()) n = static_cast<int>(i), ++count;
    return count == 1 ? n : -count;
  };
  b->SetTypeImageBL(3);
  EXPECT_EQ(shown(), 3);
  // Valid ids run from 0 to 7 for the 8 looks. 8 and -1 lie just outside, and the look chosen
  // before has to stay.
  b->SetTypeImageBL(8);
  EXPECT_EQ(shown(), 3);
  b->SetTypeImageBL(-1);
  EXPECT_EQ(shown(), 3);
  b->SetTypeImageBL(7);
  EXPECT_EQ(shown(), 7);
}

TEST_F(Unit, HeroBulletHurtsOnceWithinItsBudgetAndIsToldOfTheHit) {
  EnemyControl& e = Spawn(TypeEnemy::EnemyWorm, {0, 0, 95});
  GameObject& go = world->CreateEmpty("Bullet");
  go.tag = KeySave::BulletKnight;
  go.layer = LayerIndex(GameLayer::HeroShot);
  auto& col = go.AddComponent<engine::Collider>();
  col.radius = 0.25f;
  col.isTrigger = true;
  auto& b = go.AddComponent<BulletPlayer>();
  b.SetinforBulletNomove({0, 1, 95}, 60, 1, 2, {});
  Step();
  EXPECT_EQ(e.Health, 450 - 60);
  EXPECT_EQ(b.numTakeDamage, 1);
  // A spent bullet does nothing.
  b.numTakeDamage = b.maxTakeDamage;
  // The spent bullet is moved away for a step and then back, which makes a new contact; without
  // one, unchanged health would prove little.
  b.transform().set_position({0, 1, 80});
  Step();
  b.transform().set_position({0, 1, 95});
  Step();
  EXPECT_EQ(e.Health, 390);
}

}  // namespace
