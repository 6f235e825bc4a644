/*
 * Checks the hero's combat arithmetic, movement, targeting, shooting, damage, healing, death and
 * previews in a headless world stepped at 64 frames per second. Arithmetic tests call free
 * functions directly, while scene tests derive from the fixture, which owns the settings store and
 * the world. A scene test changes setup or store first, calls Build when it needs extra objects,
 * and then Play, which runs the first frame and hands over control. After that it writes hero or
 * joystick fields directly, steps a counted number of frames and reads the state back. Timing
 * expectations rest on that frame length, and random outcomes are fixed by seeds searched for the
 * wanted rolls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "HeroFixture.h"
#include "game/camera/CamReviewPlayer.h"
#include "game/enemies/Traps.h"
#include "game/foundation/SavedJson.h"
#include "game/hero/BuffHealth.h"
#include "game/hero/HeroLinks.h"
#include "game/state/GameControl.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Hero = HeroFixture;

// ---- stats

TEST(HeroStats, ComposeFromPlayerLevelHeroLevelAndBase) {
  InforDefaultHeroes b{10, 100, 150, 5, 3, 2, 4, 1};
  InforPlayer s = ComposeBaseStats(4, 2, b);
  // Damage and health add a share of the player level: 15 * 4 + 2 * 10 = 80 and 150 * 4 + 2 * 100
  // = 800. The other six follow hero level 2 alone, and not all by multiplication: 2 becomes 4 and
  // 4 becomes 8, but 5 becomes 6 and 3 becomes 4.
  EXPECT_EQ(s, (InforPlayer{15 * 4 + 2 * 10, 150 * 4 + 2 * 100, 300, 6, 4, 4, 8, 2}));
  // Huge stored hero levels saturate instead of wrapping.
  InforPlayer big = ComposeBaseStats(1, std::numeric_limits<int>::max(), b);
  EXPECT_EQ(big.Damage, std::numeric_limits<int>::max());
  EXPECT_EQ(big.CritRate, std::numeric_limits<int>::max());
  InforPlayer low = ComposeBaseStats(1, std::numeric_limits<int>::min(), b);
  // The lower end is held as well: 150 plus the smallest int times 100 stays at the smallest int
  // instead of turning positive.
  EXPECT_EQ(low.Health, std::numeric_limits<int>::min());
}

TEST(HeroStats, ShotDamageByCritStateIn64Bits) {
  struct Case {
    int damage, critDamage, cr;
    bool oneHit;
    int want;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  // State 1 scales by the crit percentage and drops the fraction toward zero: 101 * 150 / 100 =
  // 151.5 gives 151, and -101 gives -151. State 2 and above multiply by 30 and ignore CritDamage,
  // so 101 gives 3030. A one-hit shot overrides the state. 2000000000 * 200 does not fit 32 bits,
  // so the product must be formed wider and clamped afterwards.
  const Case cases[] = {
      {101, 150, 0, false, 101},
      {101, 150, 1, false, 151},
      {-101, 150, 1, false, -151},
      {101, 150, 2, false, 3030},
      {101, 150, 7, false, 3030},
      {101, 150, 1, true, 99999999},
      {2000000000, 200, 1, false, kMax},
      {2000000000, 0, 2, false, kMax},
      {-2000000000, 0, 2, false, std::numeric_limits<int>::min()},
  };
  for (const Case& c : cases) {
    InforPlayer s;
    s.Damage = c.damage;
    s.CritDamage = c.critDamage;
    EXPECT_EQ(ShotDamage(s, c.cr, c.oneHit), c.want) << c.damage << " cr " << c.cr;
  }
  // Four fifths of the damage: 101 gives 80.8, so 80. The largest int gives 1717986917 only if the
  // product is not formed in 32 bits.
  EXPECT_EQ(BoomDamage(101), 80);
  EXPECT_EQ(BoomDamage(100), 80);
  EXPECT_EQ(BoomDamage(-101), -81);  // rounded down, not toward zero
  EXPECT_EQ(BoomDamage(-100), -80);
  EXPECT_EQ(BoomDamage(kMax), 1717986917);
  // A twentieth of the shot, also rounded down: 80 gives 4, 19 gives 0.95 and so 0, while -19
  // gives -0.95 and so -1.
  EXPECT_EQ(HealOfShot(80), 4);
  EXPECT_EQ(HealOfShot(19), 0);
  EXPECT_EQ(HealOfShot(-19), -1);
  EXPECT_EQ(HealOfShot(-20), -1);
  // Subtracting 5 from the smallest int has to stay there; wrapping would turn it into a huge
  // positive hit.
  EXPECT_EQ(NetDamage(std::numeric_limits<int>::min(), 5), std::numeric_limits<int>::min());
}

TEST(HeroStats, HeadShotIsRolledFirstAndWinsAndRolledStatsAreCapped) {
  struct Case {
    int headShoot, critRate;
    std::vector<int> rolls;
    int want;
    int headAfter, critAfter;
  };
  // A roll succeeds when it is less than or equal to the stat. The second number is drawn only
  // after the head shot fails, which is why the fourth case leaves CritRate at 90: its cap is
  // applied when the crit roll is made.
  const Case cases[] = {
      {0, 0, {0}, 2, 0, 0},           // a stat of 0 still succeeds on a roll of 0
      {0, 0, {1, 0}, 1, 0, 0},        // then the crit roll
      {0, 0, {1, 1}, 0, 0, 0},        //
      {70, 90, {50}, 2, 50, 90},      // head shot capped at 50; crit untouched
      {70, 90, {51, 80}, 1, 50, 80},  // crit capped at 80
      {70, 90, {51, 81}, 0, 50, 80},
  };
  for (const Case& c : cases) {
    // Fresh stats for each case, because RollCrit writes the capped values back into the struct it
    // is given.
    InforPlayer s;
    s.HeadShoot = c.headShoot;
    s.CritRate = c.critRate;
    // The seed search draws integers from 0 to 99, so it matches only while RollCrit draws from
    // that same range, head shot first.
    engine::Random r(SeedForRolls(c.rolls));
    EXPECT_EQ(RollCrit(s, r), c.want) << c.headShoot << "/" << c.critRate;
    EXPECT_EQ(s.HeadShoot, c.headAfter);
    EXPECT_EQ(s.CritRate, c.critAfter);
  }
}

TEST_F(Hero, StartComposesTheSelectedHeroAtTheStoredLevelAndStoresTheRoster) {
  grimward::HeroModelSetup second;
  second.name = "Second";
  second.base = {20, 200, 120, 1, 1, 1, 1, 1};
  second.gemUnlock = 300;
  second.maxLevel = 5;
  setup.heroes.push_back(second);
  // The level and the second hero must be in place before the first frame, which composes the
  // stats: 15 * 4 + 10 = 70 damage and 150 * 4 + 100 = 700 health.
  store.SetInt(KeySave::LevelPlayer, 4);
  Build();
  Step();
  EXPECT_EQ(hero->dataPlayer.Damage, 15 * 4 + 10);
  EXPECT_EQ(hero->MaxHealth, 150 * 4 + 100);
  EXPECT_EQ(hero->Health, hero->MaxHealth);
  // The exact text pins the saved format: key names, their order and the flags. The second entry
  // takes its unlock price and maximum level from the setup above, and starts locked and
  // unselected at level 1.
  EXPECT_EQ(
      store.GetString(KeySave::DataHeroes, ""),
      R"({"Items":[{"idHeroes":0,"LevelHeroes":1,"VlUnlock":100,"isSelect":true,"isUnlock":true,"MaxLevel":10},)"
      R"({"idHeroes":1,"LevelHeroes":1,"VlUnlock":300,"isSelect":false,"isUnlock":false,"MaxLevel":5}]})");
  EXPECT_TRUE(hero->ListHeroes[0]->gameObject().activeSelf());
  EXPECT_FALSE(hero->ListHeroes[1]->gameObject().activeSelf());

  // Selecting the second hero at level 2 switches model and stats; a higher maximum does
  // not heal.
  hero->Health = 50;
  // The old flag is cleared before the new one is set, so the roster holds one selected hero when
  // SaveDataHeroes both stores it and recomposes the stats.
  hero->ListDataHeroes[0].isSelect = false;
  hero->ListDataHeroes[1].isSelect = true;
  hero->ListDataHeroes[1].LevelHeroes = 2;
  hero->SaveDataHeroes();
  EXPECT_EQ(hero->dataPlayer.Damage, 15 * 4 + 2 * 20);
  EXPECT_EQ(hero->dataPlayer.CritRate, 1 + 1);
  EXPECT_EQ(hero->MaxHealth, 150 * 4 + 2 * 200);
  // Health stays at 50 although the maximum rose from 700 to 60 * 10 + 400 = 1000.
  EXPECT_EQ(hero->Health, 50);
  EXPECT_FALSE(hero->ListHeroes[0]->gameObject().activeSelf());
  EXPECT_TRUE(hero->ListHeroes[1]->gameObject().activeSelf());
  EXPECT_EQ(hero->Anim.get(), hero->ListHeroes[1]->Anim.get());
  // The weapon container has to move to the new model's gun position, or the gun would stay under
  // the model that was just hidden.
  EXPECT_TRUE(
      hero->WeapondContainer->transform().IsChildOf(hero->ListHeroes[1]->PosGun->transform()));
  EXPECT_NE(store.GetString(KeySave::DataHeroes, "")
                .find(R"("LevelHeroes":2,"VlUnlock":300,"isSelect":true)"),
            std::string::npos);
}

TEST_F(Hero, StoredLevelIsKeptWithinTheLevelRangeWhenRead) {
  struct Case {
    int stored, level;
  };
  // Both limits are tested from inside and outside: 0 and below read as 1, 223 is kept and 224
  // reads as 223. No world is built, since reading needs the store alone.
  for (Case c : {Case{-2000000000, 1}, Case{-11, 1}, Case{0, 1}, Case{223, 223}, Case{224, 223},
                 Case{std::numeric_limits<int>::max(), 223}}) {
    store.SetInt(KeySave::LevelPlayer, c.stored);
    EXPECT_EQ(ReadLevelPlayer(store), c.level) << c.stored;
  }
}

TEST_F(Hero, BonusesOfMasterAndBackpackAreAddedWhenTheyArePresent) {
  HeroLinks::masterBonus = [] { return InforPlayer{5, 50, 200, 1, 1, 1, 1, 1}; };
  HeroLinks::backpackBonus = [] { return InforPlayer{1, 2, 3, 4, 5, 6, 7, 8}; };
  Build();
  Step();
  // The hooks are shared by the whole process, so they are cleared once the first frame has used
  // them; left set, they would raise the stats in later tests.
  HeroLinks::masterBonus = nullptr;
  HeroLinks::backpackBonus = nullptr;
  // Each term is one source, in order: level and hero base, master, backpack. Damage is 15 + 10 +
  // 5 + 1 = 31. The two bonuses are also kept apart in their own fields, checked next.
  EXPECT_EQ(hero->dataPlayer, (InforPlayer{15 + 10 + 5 + 1, 150 + 100 + 50 + 2, 150 + 200 + 3,
                                           5 + 1 + 4, 0 + 1 + 5, 0 + 1 + 6, 0 + 1 + 7, 0 + 1 + 8}));
  EXPECT_EQ(hero->inforFromNPC.Damage, 5);
  EXPECT_EQ(hero->inforFromBackpack.HeadShoot, 8);
}

// ---- walking and dashing

TEST_F(Hero, WalksAtItsSpeedOnlyWhenThePushPassesTheDeadZone) {
  Play();
  Vec3 start = HeroPos();
  // A push of 0.2 is still inside the dead zone, while the 0.25 used below is outside it.
  Hold({0, 0.2f});
  StepFor(0.5f);
  EXPECT_EQ(HeroPos(), start);
  EXPECT_EQ(hero->oldAnim, 0);
  Hold({0.15f, 0.2f});  // |0.25| at 36.87 degrees
  StepFor(1.0f);
  // The push gives direction only: 0.15 / 0.25 = 0.6 and 0.2 / 0.25 = 0.8 of the full speed of 6,
  // although the stick is moved just a quarter of the way.
  EXPECT_NEAR(HeroPos().x, start.x + 6.0f * 0.6f, 0.05f);
  EXPECT_NEAR(HeroPos().z, start.z + 6.0f * 0.8f, 0.05f);
  EXPECT_EQ(hero->oldAnim, 1);
  EXPECT_NEAR(hero->parentTarget->transform().eulerAngles().y, 36.87f, 0.01f);
  EXPECT_NEAR(hero->Anim->transform().eulerAngles().y, 36.87f, 0.01f);
  // A panel open stops the walking.
  hero->isMove = false;
  Vec3 at = HeroPos();
  StepFor(0.5f);
  EXPECT_EQ(HeroPos(), at);
}

TEST_F(Hero, WalkingIntoAWallStopsThreeTenthsShortOfIt) {
  // A wall needs an existing world, so Build comes first; Play then sees the world and does not
  // build another one.
  Build();
  Wall({3.0f, 0, 0}, {1, 4, 8});  // face at x = 2.5
  Play();
  Hold({1, 0});
  StepFor(2.0f);
  // The hero's sphere (radius 0.5) stops 0.3 from the face.
  EXPECT_NEAR(HeroPos().x, 2.5f - 0.5f - 0.3f, 0.02f);
  // Pushed into it from nearer, it is pushed back out to the same place.
  hero->transform().set_position({1.9f, 0, 0});
  // The joystick is still held toward the wall, so the hero has to move against the push to get
  // from 1.9 back to 1.7.
  StepFor(0.5f);
  EXPECT_NEAR(HeroPos().x, 1.7f, 0.02f);
}

TEST_F(Hero, DashEndsBeforeAWallOrAfterItsTimeInTheOpen) {
  struct Case {
    const char* name;
    bool wall;
    Vec2 flick;
    Vec3 end;
  };
  // 31 frames of 15/64 each: the dash covers about 7.27 of its 14 units.
  const float open = 31 * 15.0f / 64;
  // The half-length flick covers the same distance as the full one, so only its direction counts.
  // Ahead of a wall the dash ends 0.9 from the face, at x = 2.1, slightly farther out than walking
  // does.
  const Case cases[] = {
      {"open +x", false, {1, 0}, {open, 0, 0}},
      {"open -z", false, {0, -0.5f}, {0, 0, -open}},
      {"wall 3 ahead", true, {1, 0}, {3.0f - 0.9f, 0, 0}},
  };
  for (const Case& c : cases) {
    // The old world is destroyed before the next one is constructed; without this, the assignment
    // in Build would keep both alive for a moment.
    world.reset();
    Build();
    if (c.wall) Wall({3.5f, 0, 0}, {1, 4, 8});  // face at x = 3
    Play();
    hero->DashPlayer(c.flick);
    EXPECT_EQ(hero->oldAnim, 2) << c.name;
    // 40 frames are 0.625 s, longer than the 0.48 s of a dash, so the hero has come to rest in
    // each case.
    Step(40);
    EXPECT_NEAR(HeroPos().x, c.end.x, 0.01f) << c.name;
    EXPECT_NEAR(HeroPos().z, c.end.z, 0.01f) << c.name;
    EXPECT_LE(hero->timeDash, 0) << c.name;
  }
}

TEST_F(Hero, DashNeedsControlALiveHeroAndNoDashRunning) {
  Build();
  // A bare step instead of Play leaves isControl false, which the first dash attempt relies on.
  Step();
  hero->DashPlayer({1, 0});
  EXPECT_EQ(hero->timeDash, 0);  // no control yet
  hero->isControl = true;
  hero->DashPlayer({1, 0});
  EXPECT_FLOAT_EQ(hero->timeDash, 0.48f);
  // Five frames are about 0.08 s of the 0.48 s dash, so the second request arrives while the first
  // is running and must leave its target point unchanged.
  Step(5);
  Vec3 target = hero->vtDash;
  hero->DashPlayer({-1, 0});  // ignored while the first runs
  EXPECT_EQ(hero->vtDash, target);
}

// ---- targets

TEST_F(Hero, SearchSphereGrowsFromZeroAndPicksTheNearestFirst) {
  Build();
  auto& far = Dummy({0, 0, 9});
  auto& near = Dummy({6, 0, 0});
  Play();
  int frames = 0;
  // The frame limit, a little over three seconds, turns a search that finds nothing into a failed
  // check instead of an endless loop.
  while (!hero->targetAttack && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_EQ(hero->targetAttack.get(), &near);
  // 6 units less the dummy's radius, at 10 units per second.
  EXPECT_NEAR(frames * kHeroDt, 0.55f, 0.05f);
  Step();
  EXPECT_EQ(hero->sizeCheckEnemy, 0);  // stays 0 while the target is kept
  (void)far;
}

TEST_F(Hero, TargetBeyondRankCheckPlusOneIsDroppedAndTheNextIsFoundFromRadiusZero) {
  struct Case {
    float distance;
    bool kept;
  };
  // The limit is inclusive: a target at exactly 31 is kept and one at 31.01 is dropped. The hero
  // stands at the origin, so x is the distance.
  for (Case c : {Case{30.99f, true}, Case{31.0f, true}, Case{31.01f, false}}) {
    world.reset();
    Build();
    auto& first = Dummy({2, 0, 0});
    auto& other = Dummy({0, 0, 5});
    Play();
    StepFor(0.5f);
    // The first dummy's surface is 1.5 away and the other's 4.5, so the growing sphere reaches the
    // first after about 0.15 s and keeps it.
    ASSERT_EQ(hero->targetAttack.get(), &first);
    first.transform().set_position({c.distance, 0, 0});
    Step();
    if (c.kept) {
      EXPECT_EQ(hero->targetAttack.get(), &first) << c.distance;
      continue;
    }
    EXPECT_FALSE(hero->targetAttack) << c.distance;
    // The sphere starts again from 0: the other dummy, 4.5 from the surface, takes ~0.45 s.
    int frames = 0;
    while (!hero->targetAttack && frames < 200) {
      Step();
      ++frames;
    }
    EXPECT_EQ(hero->targetAttack.get(), &other);
    EXPECT_NEAR(frames * kHeroDt, 0.45f, 0.05f);
  }
}

TEST_F(Hero, TargetKilledPooledOrDisabledBetweenFramesIsDroppedWithoutHarm) {
  // The three fates differ in what remains: no object, an inactive object, or an active object
  // whose collider is off. Checking just that the object still exists would miss the last two.
  enum class Fate { Destroyed, Pooled, ColliderOff };
  for (Fate f : {Fate::Destroyed, Fate::Pooled, Fate::ColliderOff}) {
    world.reset();
    Build();
    auto& a = Dummy({2, 0, 0});
    auto& b = Dummy({0, 0, 3});
    Play();
    StepFor(0.4f);
    ASSERT_EQ(hero->targetAttack.get(), &a);
    if (f == Fate::Destroyed) world->Destroy(a);
    if (f == Fate::Pooled) a.SetActive(false);
    if (f == Fate::ColliderOff) a.GetComponent<engine::Collider>()->set_enabled(false);
    // The second dummy's surface is 2.5 away, about 0.25 s for a sphere growing from zero, so one
    // second leaves ample room.
    StepFor(1.0f);
    EXPECT_EQ(hero->targetAttack.get(), &b) << static_cast<int>(f);
  }
}

TEST_F(Hero, ASearchResultThatDiesBeforeItIsUsedDoesNotStopTheSearch) {
  Build();
  auto& a = Dummy({0.5f, 0, 0});
  Play();
  // A search found the dummy; it is destroyed before the next frame uses the result.
  hero->arrEnemy =
      engine::Physics::Of(*world).OverlapSphere(HeroPos(), 1.0f, hero->layerCheckEnemy);
  // Without this the test could pass with an empty result and never meet the dead entry it is
  // about.
  ASSERT_EQ(hero->arrEnemy.size(), 1u);
  world->Destroy(a);
  auto& b = Dummy({3, 0, 0});
  StepFor(0.5f);
  EXPECT_EQ(hero->targetAttack.get(), &b);
}

// ---- attack cycle

TEST_F(Hero, VolleysLeaveOnTheShootingAnimationWhileATargetExists) {
  Build();
  auto& d = Dummy({0, 0, 4});
  Play();
  std::vector<int> shotFrames;
  bool was = false;
  for (int f = 0; f < 64 * 5; ++f) {
    Step();
    bool now = hero->Anim->GetBool("isShoot");
    // Counts the frame on which the flag turns on, so a shooting pose lasting several frames is
    // recorded once.
    if (now && !was) shotFrames.push_back(f);
    was = now;
  }
  ASSERT_GE(shotFrames.size(), 3u);
  // 1.5 s and two frames at this step: the countdown is compared with >= 0.
  EXPECT_EQ(shotFrames[2] - shotFrames[1], 98);
  EXPECT_GE(d.GetComponent<DummyEnemy>()->hits, 2);
}

TEST_F(Hero, NoVolleyStartsDuringADash) {
  Build();
  Dummy({0, 0, 4});
  Play();
  StepFor(1.0f);  // the first volley has come and gone
  ASSERT_TRUE(hero->targetAttack);
  ASSERT_FALSE(hero->Anim->GetBool("isShoot"));
  // A negative countdown means a volley is due, so with a target present the dash alone holds it
  // back. The dash lasts 31 frames: after 30 nothing has started, and two more let it go.
  hero->CooldownAttack = -1;
  hero->DashPlayer({1, 0});
  Step(30);
  EXPECT_FALSE(hero->Anim->GetBool("isShoot"));
  Step(2);
  EXPECT_TRUE(hero->Anim->GetBool("isShoot"));
}

// ---- taking damage

struct HitCase {
  const char* name;
  int dodge, resistance;
  // Must be forced immediately before the hit, since another draw from the world's random source
  // would use it up.
  std::vector<int> rolls;  // the dodge roll
  int damage, crit;
  int healthLost;
  const char* text;
  engine::Color colour;
};

TEST_F(Hero, IncomingHitsByDodgeAndResistance) {
  const engine::Color white{1, 1, 1, 1}, yellow{1, 0.92156863f, 0.015686275f, 1};
  // A dodge succeeds when the roll is at most the stat, capped at 50, so 0 still dodges on a roll
  // of 0. Resistance is subtracted: 40 - 15 = 25, and 40 - 40 = 0 shows Shield instead of a
  // number. Crit state 1 colours the number yellow and 2 red.
  const HitCase cases[] = {
      {"dodge 0 rolls 0", 0, 0, {0}, 40, 0, 0, "Miss", {0, 1, 1, 1}},
      {"dodge 0 rolls 1", 0, 0, {1}, 40, 0, 40, "40", white},
      {"dodge 70 capped", 70, 0, {50}, 40, 1, 0, "Miss", {0, 1, 1, 1}},
      {"dodge 70 fails at 51", 70, 0, {51}, 40, 1, 40, "40", yellow},
      {"resistance", 0, 15, {99}, 40, 0, 25, "25", white},
      {"shield", 0, 40, {99}, 40, 0, 0, "Shield", {0.5f, 0.5f, 0.5f, 1}},
      {"head shot red", 0, 0, {99}, 40, 2, 40, "40", {1, 0, 0, 1}},
  };
  for (const HitCase& c : cases) {
    world.reset();
    Build();
    Play();
    // Ends the protection that begins with control; otherwise GetHit would change nothing. The
    // stats are set after it, since the first frame composes them and would overwrite earlier
    // values.
    EndImmortality();
    hero->dataPlayer.Dodge = c.dodge;
    hero->dataPlayer.Resistance = c.resistance;
    int before = hero->Health;
    ForceRolls(c.rolls);
    hero->GetHit(c.damage, c.crit);
    EXPECT_EQ(before - hero->Health, c.healthLost) << c.name;
    // The roll lowers the stored Dodge to its cap, so 70 has become 50 by now.
    EXPECT_LE(hero->dataPlayer.Dodge, 50) << c.name;
    auto& list = pools->getPool(PoolType::txtHit)->gameObjects;
    ASSERT_EQ(list.size(), 1u) << c.name;
    auto& t = *list[0]->GetComponent<txtHit>()->txtvl;
    EXPECT_EQ(t.text, c.text) << c.name;
    EXPECT_EQ(t.color, c.colour) << c.name;
    // The text appears at a random point within one unit of the hero in x and y, at the hero's own
    // depth.
    Vec3 off = list[0]->transform().position() - HeroPos();
    EXPECT_LE(std::hypot(off.x, off.y), 1.0001f) << c.name;
    EXPECT_EQ(off.z, 0) << c.name;
  }
}

TEST_F(Hero, ImmortalityWindowRunsFromTheFirstControlledFrames) {
  Build();
  // Five seconds is longer than the window itself, so had it been running without control, the hit
  // below would land.
  Step(64 * 5);  // no control: the window does not run
  hero->isControl = true;
  // Rolls run from 0 to 99, so a dodge this low never succeeds and the hits depend on immortality
  // alone.
  hero->dataPlayer.Dodge = -1000;
  int full = hero->Health;
  Step();
  hero->GetHit(40, 0);
  EXPECT_EQ(hero->Health, full);
  // With the single step before it this makes 187 frames, about 2.92 s. The next 13 frames bring
  // it to about 3.13 s, so the window has to close between the two.
  StepFor(2.9f);
  hero->GetHit(40, 0);
  EXPECT_EQ(hero->Health, full);
  StepFor(0.2f);
  EXPECT_FALSE(hero->Immortal);
  hero->GetHit(40, 0);
  EXPECT_EQ(hero->Health, full - 40);
}

TEST_F(Hero, EnemyBulletsAndDamageAreasHurtThroughTheTrigger) {
  Build();
  Play();
  EndImmortality();
  hero->dataPlayer.Dodge = -1000;
  int full = hero->Health;
  auto& shot = world->CreateEmpty("EnemyShot");
  shot.tag = KeySave::BulletEnemy;
  shot.layer = LayerIndex(GameLayer::EnemyShot);
  // The shot starts five units away and is moved onto the hero after a step, so the hit comes from
  // entering the trigger.
  shot.transform().set_position({5, 1, 0});
  auto& sc = shot.AddComponent<engine::Collider>();
  sc.isTrigger = true;
  sc.radius = 0.3f;
  auto& bl = shot.AddComponent<BulletPlayer>();  // any projectile carries Damage and isCrit
  bl.SetinforBulletNomove({5, 1, 0}, 30, 1, 1, {});
  Step();
  shot.transform().set_position({0, 1, 0});
  Step();
  EXPECT_EQ(hero->Health, full - 30);
  auto& area = world->CreateEmpty("Punch");
  area.tag = KeySave::DamageEnemy;
  area.layer = LayerIndex(GameLayer::EnemyShot);
  area.transform().set_position({0, 1, 0});
  auto& ac = area.AddComponent<engine::Collider>();
  ac.isTrigger = true;
  area.AddComponent<DamageEnemy>().SetInfor(12, 1);
  Step();
  // 30 from the shot and 12 from the area: the shot has not hurt a second time on this later
  // frame.
  EXPECT_EQ(hero->Health, full - 42);
}

TEST_F(Hero, DeathEndsTheFightAndTheHeroRespawnsOnlyAfterTheNextPlay) {
  Build();
  auto& gcObj = world->CreateEmpty("GameControl");
  auto& gc = gcObj.AddComponent<GameControl>();
  Play();
  EndImmortality();
  hero->dataPlayer.Dodge = -1000;
  Hold({1, 0});
  StepFor(0.5f);
  // The stick is let go before the death, so a change of position afterwards could come only from
  // a respawn.
  Release();
  gc.isFight = true;
  Vec3 away = HeroPos();
  ASSERT_GT(away.x, 2);
  // Damage equal to the remaining health brings it to exactly zero, which already counts as death.
  hero->GetHit(hero->Health, 0);
  EXPECT_TRUE(hero->isDie);
  EXPECT_FALSE(hero->isControl);
  EXPECT_FALSE(hero->isMove);
  EXPECT_FALSE(gc.isFight);
  EXPECT_EQ(hero->Anim->GetInteger("StatusAnim"), 3);
  StepFor(5);
  EXPECT_EQ(HeroPos(), away);  // no control: no respawn
  // Play returns control and refills the health at once, but the hero stays dead with its collider
  // off until the respawn countdown has run. That countdown needs control, so the five seconds
  // before did not shorten it.
  gc.CLickPlay();
  EXPECT_TRUE(hero->isControl);
  EXPECT_EQ(hero->Health, hero->MaxHealth);
  Step();
  EXPECT_FALSE(hero->Col->enabled());
  // 193 frames since Play, about 3.02 s, are not yet enough; six more bring the respawn at the
  // origin. The collider comes back one frame later.
  StepFor(3.0f);
  EXPECT_TRUE(hero->isDie);
  StepFor(0.1f);
  EXPECT_FALSE(hero->isDie);
  EXPECT_EQ(HeroPos(), Vec3{});
  Step();
  EXPECT_TRUE(hero->Col->enabled());
}

TEST_F(Hero, HealsUpToItsMaximumAndShowsTheAmountEvenWhenFull) {
  Play();
  hero->Health = hero->MaxHealth - 5;
  hero->BonuesHealth(40);
  EXPECT_EQ(hero->Health, hero->MaxHealth);
  // Already full, so nothing is gained, yet a second text appears and shows the 40 offered, not
  // the amount received.
  hero->BonuesHealth(40);
  EXPECT_EQ(hero->Health, hero->MaxHealth);
  auto& list = pools->getPool(PoolType::txtHit)->gameObjects;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->GetComponent<txtHit>()->txtvl->text, "40");
  EXPECT_EQ(list[1]->GetComponent<txtHit>()->txtvl->color, (engine::Color{0, 1, 0, 1}));
  // A dead hero is not healed, even though its health is far below the maximum.
  hero->isDie = true;
  hero->Health = 1;
  hero->BonuesHealth(40);
  EXPECT_EQ(hero->Health, 1);
}

TEST_F(Hero, RecoveryTicksEveryFiveSecondsWhileHurt) {
  // Set before Play, because the first frame composes the stats from the hero's base.
  setup.heroes[0].base.HealthRecovery = 7;
  Play();
  hero->Health = hero->MaxHealth - 100;
  // The first tick comes on the first frame the hero is hurt, 100 missing becoming 93; the
  // following one is due five seconds after it.
  Step();
  EXPECT_EQ(hero->Health, hero->MaxHealth - 93);
  StepFor(4.9f);
  EXPECT_EQ(hero->Health, hero->MaxHealth - 93);
  StepFor(0.2f);
  EXPECT_EQ(hero->Health, hero->MaxHealth - 86);
}

TEST_F(Hero, HealingZoneHealsATenthEveryFourTenthsWhileInsideAndHurt) {
  Build();
  auto& zone = world->CreateEmpty("BuffHealth");
  zone.layer = LayerIndex(GameLayer::Zone);
  zone.transform().set_position({10, 0, 0});
  auto& zc = zone.AddComponent<engine::Collider>();
  zc.isTrigger = true;
  zc.radius = 2;
  auto& buff = zone.AddComponent<BuffHealth>();
  Play();
  // Starting at 1 leaves room for both heals below the maximum of 250: a tenth is 25, so health
  // goes 1, 26, 51.
  hero->Health = 1;
  hero->transform().set_position({10, 0, 0});
  Step();
  EXPECT_TRUE(buff.isBuff);
  int tenth = hero->MaxHealth / 10;
  StepFor(0.5f);  // the first countdown (0.5 s)
  Step();
  EXPECT_EQ(hero->Health, 1 + tenth);
  StepFor(0.4f);
  Step();
  EXPECT_EQ(hero->Health, 1 + 2 * tenth);
  // Leaving the zone must stop the heals at once; the second that follows would otherwise bring
  // two more.
  hero->transform().set_position({0, 0, 0});
  Step();
  EXPECT_FALSE(buff.isBuff);
  StepFor(1.0f);
  EXPECT_EQ(hero->Health, 1 + 2 * tenth);
}

TEST_F(Hero, GunFollowsTheEquippedItemByTypeName) {
  Play();
  std::string boom = "Boom";
  hero->CheckGun(&boom, "Big gun");
  ASSERT_TRUE(hero->GUn);
  EXPECT_EQ(hero->GUn->_typeGun, typeGun::Boom);
  EXPECT_TRUE(hero->GUn->gameObject().activeSelf());
  EXPECT_FALSE(hero->GunDefault->gameObject().activeSelf());
  std::string none = "Sword";
  // A name that matches no gun type falls back to the default gun, and so does a null name. The
  // guns in the list must then all be hidden.
  hero->CheckGun(&none);
  EXPECT_EQ(hero->GUn.get(), hero->GunDefault.get());
  hero->CheckGun(nullptr);
  EXPECT_EQ(hero->GUn.get(), hero->GunDefault.get());
  for (auto& g : hero->ListGun) EXPECT_FALSE(g->gameObject().activeSelf());
}

// ---- turning, the camera and the bar

TEST_F(Hero, ModelFacesItsTargetWhileThePivotFollowsTheJoystick) {
  Build();
  Dummy({-6, 0, 0});  // to the left
  Play();
  StepFor(1.0f);
  ASSERT_TRUE(hero->targetAttack);
  EXPECT_NEAR(hero->Anim->transform().eulerAngles().y, 270, 0.2f);  // released: faces it
  Hold({0.15f, 0.2f});
  Step();
  EXPECT_NEAR(hero->parentTarget->transform().eulerAngles().y, 36.87f, 0.01f);
  // The hero has walked one frame, about 0.09 units, which turns the direction to the target by
  // under a degree, hence the wider tolerance.
  EXPECT_NEAR(hero->Anim->transform().eulerAngles().y, 270, 2.0f);
  // A panel open: no walking, but the pivot still turns with the joystick.
  hero->isMove = false;
  Hold({-0.15f, 0.2f});
  Vec3 at = HeroPos();
  Step();
  EXPECT_EQ(HeroPos(), at);
  EXPECT_NEAR(hero->parentTarget->transform().eulerAngles().y, 360 - 36.87f, 0.01f);
}

TEST_F(Hero, ADashKeepsItsFacingAndItsPoseUntilItsLockEnds) {
  Build();
  Dummy({-6, 0, 0});
  Play();
  StepFor(1.0f);
  ASSERT_TRUE(hero->targetAttack);
  hero->DashPlayer({0, 1});
  // Ten frames are 0.16 s, inside the 0.3 s pose lock; 21 frames are 0.33 s, past it but still
  // within the dash; 33 frames are past the 31 of the dash.
  Step(10);
  EXPECT_NEAR(hero->Anim->transform().eulerAngles().y, 0, 0.01f);  // the dash's direction
  EXPECT_EQ(hero->Anim->GetInteger("StatusAnim"), 2);
  Step(11);  // the 0.3 s lock is over: the idle pose comes
  EXPECT_EQ(hero->Anim->GetInteger("StatusAnim"), 0);
  EXPECT_NEAR(hero->Anim->transform().eulerAngles().y, 0, 0.01f);
  Step(12);  // the dash is over: facing the target again
  Vec3 d = hero->targetAttack->transform().position() - HeroPos();
  // YawOf gives negative angles to the left while eulerAngles runs from 0 to 360, so the value is
  // wrapped. The dash carried the hero about 7.27 along z, so the direction (-6, -7.27) gives
  // about -140.5, which becomes 219.5.
  float want = std::fmod(PlayerControl::YawOf(d.x, d.z) + 360, 360);
  EXPECT_NEAR(hero->Anim->transform().eulerAngles().y, want, 0.01f);
}

TEST_F(Hero, SearchSphereStartsAgainFromZeroAfterReachingItsLimit) {
  Play();
  float highest = 0;
  bool restarted = false;
  // With no target, the radius grows at 10 units per second and needs about three seconds to reach
  // its limit. Four seconds therefore include the restart and end partway through the second
  // sweep.
  for (int f = 0; f < 64 * 4; ++f) {
    Step();
    if (hero->sizeCheckEnemy < highest) restarted = true;
    highest = std::max(highest, hero->sizeCheckEnemy);
  }
  EXPECT_FLOAT_EQ(highest, hero->RankCheck);
  EXPECT_TRUE(restarted);
  EXPECT_LT(hero->sizeCheckEnemy, hero->RankCheck);
}

TEST_F(Hero, PlayCameraWidensWhileHeldAndNarrowsWhenReleased) {
  Build();
  auto& cam = world->CreateEmpty("Rig");
  // The camera is a child of the rig and is assigned before the first frame, after which ParentCam
  // refers to the rig. MoveCamtoPlayer moves that parent, not the camera itself.
  auto& camera = world->CreateEmpty("Cam", &cam.transform()).AddComponent<engine::Camera>();
  camera.fieldOfView = 25;
  hero->Cam = engine::RefTo(camera);
  Play();
  EXPECT_EQ(hero->ParentCam.get(), &cam);
  Hold({0, 0.1f});  // held, even inside the dead zone
  StepFor(1.0f);
  EXPECT_NEAR(camera.fieldOfView, 30, 0.1f);
  // The second wait checks that the view settles at its limit instead of widening further; the
  // same is done after release.
  StepFor(1.0f);
  EXPECT_NEAR(camera.fieldOfView, 30, 0.1f);
  Release();
  StepFor(1.0f);
  EXPECT_NEAR(camera.fieldOfView, 25, 0.1f);
  StepFor(1.0f);
  EXPECT_NEAR(camera.fieldOfView, 25, 0.1f);
  hero->MoveCamtoPlayer();
  EXPECT_EQ(cam.transform().position(), HeroPos());
}

TEST_F(Hero, HealthBarFollowsHitsAndHeals) {
  Build();
  auto& bar = grimward::BuildHealthBar(*world, hero->gameObject(), true, false);
  hero->UIHealthCOntrol = engine::RefTo(bar);
  Play();
  EndImmortality();
  hero->dataPlayer.Dodge = -1000;
  hero->GetHit(hero->MaxHealth / 2, 0);
  EXPECT_NEAR(bar.fill, 0.5f, 0.01f);
  hero->BonuesHealth(hero->MaxHealth / 4);
  // Integer halves and quarters of 250 give 125 + 62 = 187, a fill of 0.748, which the tolerance
  // accepts.
  EXPECT_NEAR(bar.fill, 0.75f, 0.01f);
}

TEST_F(Hero, RecoveryOfZeroShowsNothing) {
  Play();
  hero->Health = hero->MaxHealth - 100;
  // Longer than the five seconds between recovery ticks, so at least one tick would have shown a
  // text if an amount of 0 were not skipped.
  StepFor(6);
  EXPECT_EQ(hero->Health, hero->MaxHealth - 100);
  EXPECT_TRUE(pools->getPool(PoolType::txtHit)->gameObjects.empty());
}

TEST_F(Hero, RespawnRecomposesTheStatsLoweredByRolls) {
  setup.heroes[0].base.Dodge = 70;
  Build();
  auto& gc2 = world->CreateEmpty("GameControl").AddComponent<GameControl>();
  Play();
  EndImmortality();
  // 99 is above the dodge cap, so the killing hit lands despite a Dodge of 70, and the roll leaves
  // the stored stat at 50.
  ForceRolls({99});
  hero->GetHit(hero->Health, 0);
  ASSERT_TRUE(hero->isDie);
  EXPECT_EQ(hero->dataPlayer.Dodge, 50);  // lowered to its cap by the roll
  gc2.CLickPlay();
  StepFor(3.2f);
  ASSERT_FALSE(hero->isDie);
  // 70 again shows that the respawn composes the stats anew from the base instead of keeping the
  // lowered copy.
  EXPECT_EQ(hero->dataPlayer.Dodge, 70);
}

// The preview draws each hero's own model, all of it on the preview camera's layer only.
TEST_F(Hero, ThePreviewShowsEachHerosOwnModelOnThePreviewLayerOnly) {
  Build();
  // Each look adds one named child with a mesh, so the name alone tells which hero's look a model
  // received.
  auto part = [](const char* name) {
    return engine::Prefab{
        name, true, [name](engine::GameObject& look, engine::World& w) {
          w.CreateEmpty(name, &look.transform()).AddComponent<engine::MeshRenderer>().mesh = "box";
        }};
  };
  auto& previews = world->CreateEmpty("Previews");
  grimward::BuildHeroPreview(*world, previews, {part("Helm"), part("Hood")});
  Step();
  auto* review = CamReviewPlayer::instance();
  ASSERT_NE(review, nullptr);
  ASSERT_EQ(review->ListPlayer.size(), 2u);
  const char* parts[] = {"Helm", "Hood"};
  for (std::size_t i = 0; i < 2; ++i) {
    engine::GameObject& model = *review->ListPlayer[i];
    engine::Transform* own = model.transform().Find(std::string("Look/") + parts[i]);
    ASSERT_NE(own, nullptr) << i;
    // 1 - i is the other hero's part, which must be absent: each model carries its own look and no
    // other.
    EXPECT_EQ(model.transform().Find(std::string("Look/") + parts[1 - i]), nullptr) << i;
    EXPECT_EQ(model.GetComponent<engine::MeshRenderer>(), nullptr) << i << " is a capsule";
    // The part is created here without a layer, so the preview has to pass its layer down to the
    // children, not just set it on the model.
    EXPECT_EQ(own->gameObject().layer, LayerIndex(GameLayer::Preview)) << i;
  }
}

TEST_F(Hero, EquipmentPanelShowsTheSelectedHeroInThePreview) {
  setup.heroes.push_back(setup.heroes[0]);
  Build();
  auto& previews = world->CreateEmpty("Previews");
  grimward::BuildHeroPreview(*world, previews, std::vector<engine::Prefab>(2));
  Step();
  auto* review = CamReviewPlayer::instance();
  ASSERT_NE(review, nullptr);
  // Shows the first model to begin with, so the checks below prove a switch. The flags are changed
  // without saving, which means ReloadCamHeroes reads the roster in memory.
  review->SetPLayerReview(0);
  hero->ListDataHeroes[0].isSelect = false;
  hero->ListDataHeroes[1].isSelect = true;
  hero->ReloadCamHeroes();
  EXPECT_FALSE(review->ListPlayer[0]->activeSelf());
  EXPECT_TRUE(review->ListPlayer[1]->activeSelf());
}

TEST(HeroYaw, FromPlanarDirection) {
  // The arguments are x and z: 0 points along +z and angles grow toward +x, reaching -90 on the
  // left. The x axis directions are allowed 0.6 degrees of error, the others a thousandth.
  EXPECT_NEAR(PlayerControl::YawOf(0, 1), 0, 1e-3);
  EXPECT_NEAR(PlayerControl::YawOf(1, 0), 90, 0.6);
  EXPECT_NEAR(PlayerControl::YawOf(0, -1), 180, 1e-3);
  EXPECT_NEAR(PlayerControl::YawOf(-1, 0), -90, 0.6);
  EXPECT_NEAR(PlayerControl::YawOf(1, 1), 45, 1e-3);
}

}  // namespace
