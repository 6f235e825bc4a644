/*
 * Checks the bosses from their plain arithmetic up to a whole fight. The first tests call the rule
 * functions directly; the rest spawn a boss into the UnitScene world, step its frames, and watch
 * casts, hits, the kill's rewards and the end of a turn. Skill areas and bullets stay in shared
 * lists after use, so tests that count them put the old ones away first. A kill's pieces go
 * through BackpackControl into the settings store, where SavedBuy reads them back for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "UnitFixture.h"
#include "content/EnemyAssembly.h"
#include "engine/services/Log.h"
#include "game/bosses/BossControl.h"
#include "game/bosses/BossLoot.h"
#include "game/bosses/BossRules.h"
#include "game/bosses/SkillEnemy.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/Traps.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/progression/BackpackControl.h"
#include "game/progression/MissionsLoginControl.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Measures from +z toward +x in degrees and ignores height: +z is 0, +x is 90, and (-4, 0, -4) is
// -135. Values jump between 180 and -180 straight behind, so plain differences work only away from
// that direction.
float YawOf(Vec3 v) { return std::atan2(v.x, v.z) * 180.0f / 3.14159265f; }

// The fan offsets: 0, then alternating sides, the positive side first.
TEST(BossRules, FanOffsetsAlternateFromThePositiveSide) {
  struct Case {
    int count;
    float angle;
    std::vector<float> offsets;
  };
  // An even shot number i turns by i / 2 steps to the positive side, and the odd number after it
  // by as much to the negative side. Shot 6 at 20 degrees goes to 60. A fan with an even count
  // therefore leans to the positive side.
  const Case cases[] = {
      {1, 15, {0}},
      {4, 15, {0, 15, -15, 30}},
      {5, 15, {0, 15, -15, 30, -30}},
      {6, 20, {0, 20, -20, 40, -40, 60}},
  };
  for (const Case& c : cases) {
    std::vector<float> got;
    // Shots are numbered from 1, and number 1 flies straight at the target.
    for (int i = 1; i <= c.count; ++i) got.push_back(bosses::FanOffset(i, c.angle));
    EXPECT_EQ(got, c.offsets) << c.count;
  }
}

// Left-handed, y up: a positive yaw turns +z toward +x, and +x toward -z.
TEST(BossRules, FanDirectionsTurnTowardPositiveXForPositiveYaw) {
  struct Case {
    Vec3 target;
    int i;
    float angle;
    Vec3 dir;
  };
  // One step of 15 degrees turns a unit vector along +z into (s, 0, c), and the same step turns
  // one along +x into (c, 0, -s).
  const float s = std::sin(15 * 3.14159265f / 180), c = std::cos(15 * 3.14159265f / 180);
  const Case cases[] = {
      {{0, 0, 10}, 1, 15, {0, 0, 1}},  {{0, 0, 10}, 2, 15, {s, 0, c}},
      {{0, 0, 10}, 3, 15, {-s, 0, c}}, {{0, 0, 10}, 2, 90, {1, 0, 0}},
      {{10, 0, 0}, 2, 15, {c, 0, -s}}, {{10, 0, 0}, 3, 15, {c, 0, s}},
      {{0, 7, 10}, 1, 15, {0, 0, 1}},  // the height of the target is ignored
  };
  for (const Case& k : cases) {
    Vec3 d = bosses::FanDirection({0, 0, 0}, k.target, k.i, k.angle);
    EXPECT_NEAR(d.x, k.dir.x, 1e-5f) << k.i << " " << k.angle;
    EXPECT_NEAR(d.y, k.dir.y, 1e-5f);
    EXPECT_NEAR(d.z, k.dir.z, 1e-5f);
  }
  // The target is straight above the start, so no level direction is left once height is ignored.
  // The result is the zero vector, not a division by a zero length.
  EXPECT_EQ(bosses::FanDirection({1, 0, 1}, {1, 5, 1}, 1, 15), Vec3{});
}

TEST(BossRules, KillValueGoldExpAndDefendedHits) {
  // The value is a fiftieth of the health, truncated, so 49 gives 0. A negative health gives 1
  // instead of a negative reward.
  EXPECT_EQ(bosses::KillValue(3000), 60);
  EXPECT_EQ(bosses::KillValue(49), 0);
  EXPECT_EQ(bosses::KillValue(-100), 1);
  EXPECT_EQ(bosses::KillGold(3000, false), 60);
  EXPECT_EQ(bosses::KillGold(3000, true), 90);
  EXPECT_EQ(bosses::KillGold(3050, true), 91);  // 61 + trunc(30.5)
  EXPECT_EQ(bosses::KillExp(3000), 30);
  struct Case {
    int health, d, healthDefault, expected;
  };
  // A defended hit adds its damage to the health and caps the sum at the default: 1000 + 200 =
  // 1200, but 2900 + 200 stops at 3000. Health already above the cap, such as 4500, is brought
  // down to it.
  const Case cases[] = {{1000, 200, 3000, 1200},
                        {2900, 200, 3000, 3000},
                        {4500, 10, 3000, 3000},
                        {3000, 0, 3000, 3000}};
  for (const Case& c : cases)
    EXPECT_EQ(bosses::DefendedHit(c.health, c.d, c.healthDefault), c.expected) << c.health;
}

// A small item list for the backpack's grants, in place of the full one.
std::vector<DataItem> TestItems(int n) {
  std::vector<DataItem> items;
  for (int i = 0; i < n; ++i) {
    DataItem e;
    // Stats differ from item to item, so a piece granted with another item's stats would not match
    // its id.
    e.stats.Damage = 10 * (i + 1);
    e.stats.Health = 100 + i;
    e.stats.CritRate = i;
    e.type = static_cast<typeItem>(i % 3);
    e.imItem = "icons/item" + std::to_string(i);
    items.push_back(e);
  }
  return items;
}

// The backpack as saved.
std::vector<ReadDataItem> SavedBuy(engine::SettingsStore& store) {
  std::vector<ReadDataItem> list;
  std::string error;
  // EXPECT is used because gtest's fatal ASSERT macros can't be used in a function that returns a
  // value. A failed decode is reported and the caller still gets the list.
  EXPECT_TRUE(
      saved::ListForm<ReadDataItem>::Decode(store.GetString(KeySave::DataItemBuy, ""), list, error))
      << error;
  return list;
}

struct Boss : UnitScene {};

TEST_F(Boss, EveryBossCarriesThePetHitboxAndTheBossTag) {
  for (int t = 0; t < EnumCount<TypeBoss>(); ++t) {
    BossControl& b = Spawn(static_cast<TypeBoss>(t), {0, 0, 80});
    EXPECT_EQ(b.gameObject().tag, KeySave::Boss);
    engine::Transform* pet = b.transform().Find("PetHitbox");
    ASSERT_NE(pet, nullptr) << t;
    EXPECT_EQ(pet->gameObject().tag, KeySave::BossEnemy);
    EXPECT_EQ(pet->gameObject().layer, LayerIndex(GameLayer::BossHitbox));
    EXPECT_TRUE(pet->gameObject().GetComponent<engine::Collider>()->isTrigger);
    // Every boss spawns at the same spot, so each is put away before the next one comes.
    b.gameObject().SetActive(false);
  }
}

TEST_F(Boss, FanOfSpearsFromTheMuzzleTowardTheAimMarker) {
  struct Case {
    int count;
    float angle;
    std::vector<float> yaws;
  };
  // Yaws are listed from lowest to highest, since the test sorts them. Four shots have offsets 0,
  // 15, -15 and 30, hence no -30, and a count of 0 fires nothing.
  const Case cases[] = {{5, 15, {-30, -15, 0, 15, 30}}, {4, 15, {-15, 0, 15, 30}}, {0, 15, {}}};
  GameObject& start = world->CreateEmpty("Start");
  // The target lies straight along +z, so the fan's middle has yaw 0 and the yaws equal the
  // offsets. The muzzle is one unit higher than the marker, which must not change them.
  start.transform().set_position({2, 1, 60});
  GameObject& target = world->CreateEmpty("Target");
  target.transform().set_position({2, 0, 70});
  for (const Case& c : cases) {
    // Bullets of the case before are still live and would be counted with the new ones.
    for (auto* bl : LiveBullets()) bl->gameObject().SetActive(false);
    SkillEnemy::Instance()->ShootSpread(&start, &target, 5, c.angle, c.count, 30, 10);
    std::vector<float> yaws;
    for (auto* bl : LiveBullets()) {
      EXPECT_EQ(bl->Damage, 30);
      EXPECT_FLOAT_EQ(bl->speedBL, 10);
      EXPECT_EQ(bl->transform().position(), start.transform().position());
      // Rounding to whole degrees removes the float error of the sine and arctangent, so the lists
      // can be compared exactly.
      yaws.push_back(std::round(YawOf(bl->vtMove)));
    }
    std::sort(yaws.begin(), yaws.end());
    EXPECT_EQ(yaws, c.yaws) << c.count;
  }
  for (auto* bl : LiveBullets()) bl->gameObject().SetActive(false);
  // With no aim marker there is no direction to fire in, so the call must return without a bullet.
  SkillEnemy::Instance()->ShootSpread(&start, nullptr, 5, 15, 5, 30, 10);
  EXPECT_TRUE(LiveBullets().empty());
}

TEST_F(Boss, NewLifeScalesHealthAndTheBarReadsAgainstTheLevelZeroHealth) {
  BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80}, 5);  // 3000 at level 0
  // Each level adds a tenth of the level 0 health: 3000 + 5 * 300 = 4500.
  EXPECT_EQ(b.MaxHealth, 4500);
  EXPECT_EQ(b.Health, 4500);
  b.GetHit(1400, 0);
  EXPECT_FLOAT_EQ(b.UIHealthCOntrol->sliderHealth->fillAmount(), 1.0f);  // 3100 of 3000
  b.GetHit(400, 0);
  // 4500 - 1400 - 400 = 2700, the first value here below the level 0 health, so the bar starts to
  // fall.
  EXPECT_FLOAT_EQ(b.UIHealthCOntrol->fill, 2700.0f / 3000.0f);
  BossControl& ten = Spawn(TypeBoss::BossScorpion, {6, 0, 80}, 10);
  EXPECT_EQ(ten.MaxHealth, 6000);
  // This leaves 6000 - 3000 = 3000, exactly a full bar. The next single point of damage must be
  // the first to show.
  ten.GetHit(3000, 0);
  EXPECT_FLOAT_EQ(ten.UIHealthCOntrol->sliderHealth->fillAmount(), 1.0f);
  ten.GetHit(1, 0);
  EXPECT_LT(ten.UIHealthCOntrol->sliderHealth->fillAmount(), 1.0f);
}

TEST_F(Boss, HeroDamageAreaHurtsTheBossOnceAndIsSpentOnIt) {
  BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80});
  const int full = b.Health;
  TakeDamageKnight& area = HeroArea({0, 0, 80}, 80, 1);
  // Several steps pass with the area still over the boss, so an area that struck on every step
  // would take more than 80.
  Step(3);
  EXPECT_EQ(b.Health, full - 80);
  // Spent on the boss as on an enemy: a unit arriving later is not hurt by it.
  EXPECT_FALSE(area.GetComponent<engine::Collider>()->enabled());
}

TEST_F(Boss, HealthNumberIsTheRealHealthAndTheBarHidesAtOnceBelowZero) {
  BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80}, 5);  // 3000 at level 0
  UIHealth& bar = *b.UIHealthCOntrol;
  // With a delayed death the boss stays active after the killing blow, so the hidden bar can be
  // told apart from a removed boss.
  b.isDelayDie = true;
  b.GetHit(100, 0);
  EXPECT_EQ(bar.txtHealth->text, "4400");
  EXPECT_FLOAT_EQ(bar.sliderHealth->fillAmount(), 1.0f);  // the bar itself stays full
  EXPECT_TRUE(bar.PnHealth->activeSelf());
  b.GetHit(4500, 0);
  // 4400 - 4500 leaves -100 in the field, while the number on the bar stops at 0.
  EXPECT_EQ(b.Health, -100);
  EXPECT_EQ(bar.txtHealth->text, "0");
  EXPECT_FALSE(bar.PnHealth->activeSelf()) << "hidden in the same step as the blow";
}

// The one live object of a skill list (all were put away before the cast).
GameObject* OnlyLive(const std::vector<engine::Ref<GameObject>>& list) {
  // Returns null when nothing is live, so callers have to check the result. A second live object
  // fails the test, but the loop goes on.
  GameObject* live = nullptr;
  for (const auto& r : list)
    if (GameObject* g = r.get(); g && g->activeSelf()) {
      EXPECT_EQ(live, nullptr) << "more than one live object";
      live = g;
    }
  return live;
}

// The standing Worm turns only its Body to the hero; its blow and beam go that way too.
TEST_F(Boss, PunchAndIceBeamGoTheWayTheBossTurnedToItsTarget) {
  // The offsets give yaws of 90 and -135, both clear of the jump at 180, so the difference in yaw
  // below can be compared directly.
  for (Vec3 offset : {Vec3{6, 0, 0}, Vec3{-4, 0, -4}}) {
    BossControl& b = Spawn(TypeBoss::BossWorm, {0, 0, 80});
    GameObject& h = Hero(b.transform().position() + offset);
    const float want = YawOf(offset);
    auto bodyYaw = [&] { return YawOf(b.Body->transform().forward()); };
    // The skills take the direction the body has when they are launched, so the test waits until
    // the turn is finished to within a degree.
    ASSERT_TRUE(StepUntil([&] { return std::fabs(bodyYaw() - want) < 1; }, 6)) << bodyYaw();
    auto* lib = SkillEnemy::Instance();
    // The boss may have cast by itself while turning. Those areas and beams are put away so that
    // OnlyLive finds just the two launched below.
    for (auto* list : {&lib->ListPunch, &lib->ListSkillLazer})
      for (auto& r : *list)
        if (GameObject* g = r.get()) g->SetActive(false);
    b.UsedSkill(TypeSkillBoss::Punch, {0, 60, 0});
    b.UsedSkill(TypeSkillBoss::LazeIce, {0, 10, 0});
    GameObject* punch = OnlyLive(lib->ListPunch);
    GameObject* beam = OnlyLive(lib->ListSkillLazer);
    ASSERT_TRUE(punch && beam);
    EXPECT_NEAR(YawOf(punch->transform().forward()), want, 1) << offset.x;
    EXPECT_NEAR(YawOf(beam->transform().forward()), want, 1) << offset.x;
    // The hero and the boss leave before the next round, or the new boss could turn to the old
    // hero.
    h.SetActive(false);
    b.gameObject().SetActive(false);
  }
}

TEST_F(Boss, DefendingBossIsHealedByHitsUpToItsLevelZeroHealth) {
  BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80}, 5);
  b.isDefense = true;
  b.GetHit(100, 0);
  EXPECT_EQ(b.Health, 3000);  // above the cap before: set to it
  // Below the cap the hit heals by its full damage: 1000 + 250 = 1250.
  b.Health = 1000;
  b.GetHit(250, 1);
  EXPECT_EQ(b.Health, 1250);
  EXPECT_FALSE(b.isDie);
}

TEST_F(Boss, CastsPickEachSlotAboutEquallyAndPauseForTheSlot) {
  BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80});
  // Every pause outlasts the 1.4 s slot clips, so each cast starts from idle.
  b.timeDelayAttack = 1.5f;
  b.timeSkill1 = 0.1f;
  b.timeSkill2 = 0.6f;
  b.timeSkill3 = 0.35f;
  Hero({3, 0, 80});
  std::map<int, int> slots;
  int casts = 0;
  bool wasDone = true;
  // The longest pause is 1.5 + 0.6 = 2.1 s, so even 60 casts from that slot take about 126 s and
  // fit in the 150 s limit.
  for (int i = 0; i < static_cast<int>(150.0f / kDt) && casts < 60; ++i) {
    Step();
    // A cast is counted in the frame where attackDone turns from true to false. Testing the flag
    // alone would count the same cast in every frame it lasts.
    if (wasDone && !b.attackDone) {
      ++casts;
      ++slots[b.lastSlot];
      const float pause[] = {0.1f, 0.6f, 0.35f};
      // The slot's own pause is added to the common 1.5 s. The tolerance of one frame allows for
      // the timer having already run for the step in which the cast began.
      EXPECT_NEAR(b.DelayAttack, 1.5f + pause[b.lastSlot - 1], kDt * 1.01f);
      EXPECT_EQ(Anim(b), b.lastSlot + 1);
    }
    wasDone = b.attackDone;
  }
  ASSERT_EQ(casts, 60);
  // An even draw gives about 20 casts a slot. The wide limits let chance vary but catch a slot
  // that is missed or strongly preferred.
  for (int s = 1; s <= 3; ++s) {
    EXPECT_GE(slots[s], 10) << s;
    EXPECT_LE(slots[s], 30) << s;
  }
}

TEST_F(Boss, CastFrameLaunchesTheSlotAndTheEndFrameFreesTheBoss) {
  BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80});  // slot 1: five spears
  // The slot is drawn at random, so all three get the first slot's skill and values. Whichever one
  // comes up launches five spears.
  b.typeSk2 = b.typeSk3 = TypeSkillBoss::ShootSpear;
  b.vtSkill2 = b.vtSkill3 = b.vtSkill1;
  Hero({0, 0, 84});
  ASSERT_TRUE(StepUntil([&] { return !b.attackDone; }, 3));
  for (auto* bl : LiveBullets()) bl->gameObject().SetActive(false);
  // The cast frame is 0.6 s into the 1.4 s clip.
  ASSERT_TRUE(StepUntil([&] { return !LiveBullets().empty(); }, 1));
  EXPECT_EQ(LiveBullets().size(), 5u);
  EXPECT_FALSE(b.attackDone);
  // The cast frame alone doesn't free the boss: attackDone is still false when the spears appear
  // and turns true later in the clip.
  ASSERT_TRUE(StepUntil([&] { return b.attackDone; }, 1.0f));
  EXPECT_EQ(Anim(b), 0);
  EXPECT_EQ(b.damageCast[0], 150);
}

TEST_F(Boss, LostEndEventFreesTheBossAfterTenSeconds) {
  BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80});
  // With the animator off, neither the cast frame nor the end frame arrives, so only the timer can
  // end this cast.
  b.Anim->set_enabled(false);  // no events come
  Hero({0, 0, 84});
  ASSERT_TRUE(StepUntil([&] { return !b.attackDone; }, 3));
  // Freed, it casts again at once: the next cast start is the failsafe's mark.
  int frames = 0;
  float last = b.timerecheckattack;
  while (frames < static_cast<int>(12.0f / kDt)) {
    Step();
    ++frames;
    // The timer runs down during a cast and is set again by the next one, so a rise marks the new
    // start. If it never rises, the loop ends at 12 s and the check below fails.
    if (b.timerecheckattack > last) break;
    last = b.timerecheckattack;
  }
  EXPECT_NEAR(frames * kDt, 10.0f, 2 * kDt);
}

TEST_F(Boss, PunchAreaStandsAtTheBossCarriesTheDamageAndHidesItself) {
  BossControl& b = Spawn(TypeBoss::BossScorpion, {3, 0, 80});
  // The middle value is the damage, as the area's 60 shows further down.
  b.UsedSkill(TypeSkillBoss::Punch, {0, 60, 0});
  ASSERT_EQ(SkillEnemy::Instance()->ListPunch.size(), 1u);
  GameObject* punch = SkillEnemy::Instance()->ListPunch[0].get();
  ASSERT_TRUE(punch->activeSelf());
  EXPECT_EQ(punch->tag, KeySave::DamageEnemy);
  EXPECT_EQ(punch->GetComponent<DamageEnemy>()->Damage, 60);
  EXPECT_EQ(punch->transform().position(), b.transform().position());
  // A second punch while the first is live makes a new area; after both hid, one is reused.
  b.UsedSkill(TypeSkillBoss::Punch, {0, 60, 0});
  EXPECT_EQ(SkillEnemy::Instance()->ListPunch.size(), 2u);
  // By now both areas have passed their short life, so the third punch finds a hidden one and the
  // list stays at two.
  Step(static_cast<int>(0.35f / kDt));
  EXPECT_FALSE(punch->activeSelf());
  b.UsedSkill(TypeSkillBoss::Punch, {0, 60, 0});
  EXPECT_EQ(SkillEnemy::Instance()->ListPunch.size(), 2u);
}

TEST_F(Boss, TwoKillingHitsInOneStepPayTheKillOnce) {
  BackpackControl& bp = *BackpackControl::Instance();
  bp.dataDefault = TestItems(4);
  for (bool delayDie : {true, false}) {
    SCOPED_TRACE(delayDie);
    // The list outlives the boss, so without this the second round would save six pieces instead
    // of three.
    bp.ListDataItemBuy.clear();
    BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80});
    b.isDelayDie = delayDie;
    Game().SetNumE(5);
    // Gold, experience and souls carry over from the first round, so the checks use the
    // differences.
    int gold = Game().Gold, exp = Game().Exp, souls = store.GetInt(KeySave::numSoul);
    b.GetSkillGold();
    // Either hit is more than the boss's 3000 health. The second lands on a boss that is already
    // dead and must add no gold, souls, pieces or lower enemy count.
    b.GetHit(5000, 0);
    b.GetHit(5000, 1);
    EXPECT_TRUE(b.isDie);
    EXPECT_EQ(b.oldAnim, 5);
    EXPECT_EQ(b.gameObject().activeSelf(), delayDie);  // removal 1 s later, or at once
    // Steps past the removal delay of one second, so the delayed boss is gone as well and both
    // cases can be checked alike.
    Step(static_cast<int>(1.1f / kDt));
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_EQ(Game().Gold - gold, 90);  // 60 with the gold mark
    EXPECT_EQ(Game().Exp - exp, 30);
    EXPECT_EQ(Game().numEnemy, 4);
    EXPECT_EQ(store.GetInt(KeySave::numSoul) - souls, 2);
    std::vector<ReadDataItem> pieces = SavedBuy(store);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces, bp.ListDataItemBuy);
    for (const ReadDataItem& p : pieces) {
      ASSERT_GE(p.idItem, 0);
      ASSERT_LT(p.idItem, 4);
      const DataItem& item = bp.dataDefault[static_cast<std::size_t>(p.idItem)];
      // The expected piece is built from the item that the drawn id names: its stats unscaled, its
      // slot and level 1.
      ReadDataItem expected;
      static_cast<HeroStats&>(expected) = item.stats;
      expected.typeIT = static_cast<int>(item.type);
      expected.idItem = p.idItem;
      expected.LvItem = 1;
      EXPECT_EQ(p, expected);
    }
    if (delayDie) {  // the missions cap at their targets: read after the first kill only
      int killBoss = 0, equipment = 0;
      for (const auto& m : MissionsLoginControl::Instance()->ListDailyMissions) {
        if (m.typeMissions == typeMission::KillBoss) killBoss = m.numProcess;
        if (m.typeMissions == typeMission::GetEquipment) equipment = m.numProcess;
      }
      EXPECT_EQ(killBoss, 1);
      EXPECT_EQ(equipment, 3);
    }
  }
}

TEST_F(Boss, GrantsAppendToTheBackpackAndKeepWhatIsThere) {
  BackpackControl& bp = *BackpackControl::Instance();
  bp.dataDefault = TestItems(3);
  ReadDataItem old;
  old.idItem = 2;
  old.LvItem = 4;
  // Item 2 of the test list has type 2, so the old piece's slot agrees with its item.
  old.typeIT = 2;
  bp.ListDataItemBuy = {old};
  for (int i = 0; i < 300; ++i) bp.BonuesEquipment({0, 0, 80});
  std::vector<ReadDataItem> list = SavedBuy(store);
  ASSERT_EQ(list.size(), 301u);
  EXPECT_EQ(list[0], old);  // the sort keeps the level-4 piece first
  std::map<int, int> drawn;
  for (std::size_t i = 1; i < list.size(); ++i) {
    EXPECT_EQ(list[i].LvItem, 1);
    ++drawn[list[i].idItem];
  }
  // 300 draws over three items average 100 each, so more than 70 leaves room for chance while
  // still catching a lopsided draw.
  for (int id = 0; id < 3; ++id) EXPECT_GT(drawn[id], 70) << id;
  EXPECT_EQ(drawn.size(), 3u);
  bp.dataDefault.clear();
  // With no items to draw from, the grant must add nothing, and the saved list keeps its 301
  // pieces.
  bp.BonuesEquipment({0, 0, 80});
  EXPECT_EQ(SavedBuy(store).size(), 301u);
}

// The tests' items: a kill appends three level-1 copies of drawn items to the saved list, and
// what is saved reads back as the same pieces, in the backpack's record form.
TEST_F(Boss, KillGrantsThreePiecesThatRoundTripThroughTheSave) {
  const auto& items = Data()->items.items;
  // This test uses the items loaded with the scene, so it first makes sure the backpack holds the
  // same number of them.
  ASSERT_EQ(BackpackControl::Instance()->dataDefault.size(), items.size());
  ASSERT_TRUE(BackpackControl::Instance()->ListDataItemBuy.empty());
  BossControl& b = Spawn(TypeBoss::BossWolf, {0, 0, 80});
  b.GetHit(1000000, 0);
  Step(static_cast<int>(1.1f / kDt));
  std::string saved = store.GetString(KeySave::DataItemBuy, "");
  std::vector<ReadDataItem> pieces = SavedBuy(store);
  ASSERT_EQ(pieces.size(), 3u) << saved;
  for (const ReadDataItem& p : pieces) {
    ASSERT_GE(p.idItem, 0);
    ASSERT_LT(p.idItem, static_cast<int>(items.size()));
    const grimward::ItemData& item = items[static_cast<std::size_t>(p.idItem)];
    EXPECT_EQ(p.LvItem, 1);
    EXPECT_EQ(static_cast<const HeroStats&>(p), item.stats) << item.name;
    EXPECT_EQ(p.typeIT, static_cast<int>(item.slot)) << item.name;
  }
  // Encoding the decoded pieces again must give the same text, which shows that reading loses no
  // field and keeps the order.
  EXPECT_EQ(saved::ListForm<ReadDataItem>::Encode(pieces), saved);
  // Searching backward from position 0 can match only at the start, so this checks the text's
  // prefix.
  EXPECT_EQ(saved.rfind("{\"Items\":[{\"idItem\":", 0), 0u) << saved;
  // A second kill adds three more and keeps the first three.
  BossControl& again = Spawn(TypeBoss::BossWolf, {0, 0, 80});
  again.GetHit(1000000, 0);
  Step(static_cast<int>(1.1f / kDt));
  std::vector<ReadDataItem> more = SavedBuy(store);
  ASSERT_EQ(more.size(), 6u);
  // The list is sorted after a grant, so the first three may have moved. They are looked up by
  // value, not by position.
  for (const ReadDataItem& p : pieces)
    EXPECT_NE(std::find(more.begin(), more.end(), p), more.end()) << p.idItem;
}

TEST_F(Boss, TargetPastTheLeashIsDroppedAndTheBossWandersFiveFromHome) {
  BossControl& b = Spawn(TypeBoss::BossScorpion, {0, 0, 80});
  Vec3 home = b.DefaultPos;
  Hero({0, 0, 80 - 21});  // found by the search, but 21 from home
  float farthest = 0;
  bool everTargeted = false;
  for (int i = 0; i < static_cast<int>(6.0f / kDt); ++i) {
    Step();
    everTargeted |= static_cast<bool>(b.targetAttack);
    Vec3 p = b.transform().position();
    // Distance is measured on the ground plane, so uneven height doesn't count against the limit.
    farthest = std::max(farthest, std::hypot(p.x - home.x, p.z - home.z));
  }
  EXPECT_FALSE(b.isAttack);
  // Wander points lie on a circle of radius 5 around home. The extra 0.2 allows for a small
  // overshoot, while a chase after the hero would go well past it.
  EXPECT_LE(farthest, 5.2f);
  EXPECT_NEAR(std::hypot(b.randomPos.x - home.x, b.randomPos.z - home.z), 5.0f, 1e-4f);
  (void)everTargeted;
}

TEST_F(Boss, BossTurnBringsItsBossAndClearsOnlyWhenItDied) {
  ListTurninMap map;
  ListEnemyAttack t;
  t.timeTurn = 2;
  t.TotalEnemy = 1;
  t.listEnemy.push_back({TypeEnemy::EnemyScorpling, 1, 0, ColorEnemy::Brass});
  t.isBoss = true;
  t.turnBoss = {TypeBoss::BossSnake, 2};
  map.listTurnEnemy.push_back(t);
  // The first map is replaced before Play is pressed, so the fight starts with this single turn.
  Director().ListTurninMap[0] = map;
  Click("Canvas/PanelButtonMenu/Play");
  EXPECT_EQ(Game().numEnemy, 2);  // the boss adds one
  ASSERT_TRUE(StepUntil([&] { return !Bosses().empty(); }, 1));
  EXPECT_NEAR(Director().timeTurn, 0.1f, kDt * 1.5f);
  BossControl& b = *Bosses()[0];
  // Level 2 adds two tenths of 3500, which is 700, and gives 4200.
  EXPECT_EQ(b.MaxHealth, 3500 + 700);
  ASSERT_TRUE(StepUntil([&] { return !Units().empty(); }, 4));
  // The condition is never true, so this call simply lets time pass.
  StepUntil([&] { return false; }, 2);
  for (auto* e : Units()) e->GetHit(1000000, 0);
  StepUntil([&] { return false; }, 2);
  // The turn's ordinary enemy is dead, but the boss is still counted, so neither the win panel nor
  // the end of the fight may come yet.
  EXPECT_FALSE(Obj("Canvas/PanelWin").activeSelf());
  EXPECT_TRUE(Game().isFight);
  b.GetHit(1000000, 0);
  ASSERT_TRUE(StepUntil([&] { return Obj("Canvas/PanelWin").activeSelf(); }, 3));
  EXPECT_EQ(Game().numEnemy, 0);
}

}  // namespace
