// The window's fight effects read the world and never write to it: shots fire with a flash
// and end in sparks, a struck unit flashes and flinches for a moment, a death bursts once, the
// camera shakes only when the player asked for it, a boss's blow shows on the ground while it
// is wound up, and a whole fight plays the same with the effects watching it.
#include <gtest/gtest.h>

#include <memory>

#include "app/Autoplay.h"
#include "app/window/FightEffects.h"
#include "content/BuiltInContent.h"
#include "content/HomeScene.h"
#include "engine/anim/Animator.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/ItemBonues.h"
#include "game/foundation/FightRoster.h"
#include "game/foundation/KeySave.h"
#include "game/hero/InforBullet.h"
#include "game/hero/PlayerControl.h"
#include "game/state/StateHash.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using grimward::fx::FightEffects;

constexpr float kDt = 1.0f / 60.0f;

// Small, round numbers, so each count below is plain to read.
grimward::EffectsData SmallData() {
  grimward::EffectsData d;
  d.particles = 64;
  d.shots.trailPoints = 4;
  d.muzzle = {1, 0, 0.1f, 1, engine::Color::white()};
  d.sparks = {5, 4, 0.3f, 0.2f, engine::Color::white()};
  d.death = {12, 5, 0.5f, 0.4f, engine::Color::white()};
  d.kill = {0.5f, {1, 0, 0.1f, 2, engine::Color::white()}};
  d.struck = {0.8f, 0.2f, 0.1f};
  d.shake = {0.1f, 0.3f, 0.25f};
  d.telegraph.skills["Punch"] = {grimward::TelegraphShape::Zone, grimward::TelegraphAt::Ahead, 2,
                                 2};
  return d;
}

// A unit switched off, so it never acts, and listed in the fight by hand as going live would.
template <class U>
U& StillUnit(GameObject& go) {
  auto& unit = go.AddComponent<U>();
  unit.set_enabled(false);
  FightRoster::Join(FightRoster::Of(go.world()).units, static_cast<enemies::UnitBase*>(&unit));
  return unit;
}

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Services s;
    s.store = &store;
    world = std::make_unique<engine::World>(s, 1);
    fx = std::make_unique<FightEffects>(data);
  }
  GameObject& Tagged(const char* tag, Vec3 at = {}) {
    GameObject& go = world->CreateEmpty(tag);
    go.tag = tag;
    go.transform().set_position(at);
    return go;
  }
  void Advance(int frames = 1) {
    for (int i = 0; i < frames; ++i) fx->Advance(*world, kDt);
  }
  // A shot: the effects follow what carries a projectile's law, by its tag.
  GameObject& Shot(const char* tag, Vec3 at = {}) {
    GameObject& go = Tagged(tag, at);
    go.AddComponent<InforBullet>();
    return go;
  }
  int Live() const { return fx->pool().live(); }

  grimward::EffectsData data = SmallData();
  engine::MemorySettingsStore store;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<FightEffects> fx;
};

TEST_F(Effects, ShotsFlashWhenFiredAndSparkWhereTheyEnd) {
  struct Case {
    const char* tag;
    bool tracked;
  };
  for (const Case c : {Case{KeySave::BulletKnight, true}, Case{KeySave::BulletEnemy, true},
                       Case{KeySave::DamageEnemy, false}}) {
    SetUp();
    GameObject& shot = Shot(c.tag, {0, 1, 0});
    Advance();
    EXPECT_EQ(fx->shots(), c.tracked ? 1 : 0) << c.tag;
    EXPECT_EQ(Live(), c.tracked ? data.muzzle.count : 0) << c.tag << ": the muzzle flash";
    Advance(10);  // the flash is over
    ASSERT_EQ(Live(), 0) << c.tag;
    shot.transform().set_position({1.5f, 1, 0});
    Advance();
    shot.SetActive(false);
    Advance();
    EXPECT_EQ(fx->shots(), 0) << c.tag;
    EXPECT_EQ(Live(), c.tracked ? data.sparks.count : 0) << c.tag << ": the impact sparks";
    // The sparks start where the shot was last seen.
    for (const auto& p : fx->pool().items())
      if (p.live()) {
        EXPECT_NEAR(p.pos.x, 1.5f, 0.2f) << c.tag;
      }
  }
}

TEST_F(Effects, TheFightListsOnlyItsLiveShotsUnitsHeroesAndPickups) {
  // Under one parent, so switching the parent off takes them all out of the fight.
  GameObject& parent = world->CreateEmpty("parent");
  auto under = [&](const char* name) -> GameObject& {
    GameObject& go = world->CreateEmpty(name);
    go.transform().SetParent(&parent.transform());
    return go;
  };
  under("shot").AddComponent<InforBullet>();
  under("unit").AddComponent<EnemyControl>();
  under("hero").AddComponent<PlayerControl>();
  under("coin").AddComponent<ItemBonues>();
  auto& roster = FightRoster::Of(*world);
  auto counts = [&] {
    return std::vector<std::size_t>{roster.shots.size(), roster.units.size(), roster.heroes.size(),
                                    roster.pickups.size()};
  };
  const std::vector<std::size_t> one{1, 1, 1, 1}, none{0, 0, 0, 0};
  EXPECT_EQ(counts(), one);
  parent.SetActive(false);
  EXPECT_EQ(counts(), none) << "inactive in the hierarchy";
  parent.SetActive(true);
  EXPECT_EQ(counts(), one) << "live again, listed once";
  parent.transform().GetChild(0).gameObject().GetComponent<InforBullet>()->set_enabled(false);
  EXPECT_EQ(roster.shots.size(), 0u) << "switched off";
  world->Destroy(parent);
  world->Step(kDt);
  EXPECT_EQ(counts(), none) << "destroyed";
}

TEST_F(Effects, AShotFiredAgainFromItsPoolFlashesAgain) {
  GameObject& shot = Shot(KeySave::BulletKnight);
  Advance(10);
  shot.SetActive(false);
  Advance(20);  // the sparks are over
  shot.SetActive(true);
  Advance();
  EXPECT_EQ(Live(), data.muzzle.count);
}

TEST_F(Effects, AShotEndedAndFiredAgainWithinOneStepStartsANewTrail) {
  GameObject& shot = Shot(KeySave::BulletEnemy, {0, 1, 0});
  for (int i = 1; i <= 20; ++i) {  // 12 units/s: a trail, no new flashes
    shot.transform().set_position({0.2f * static_cast<float>(i), 1, 0});
    Advance();
  }
  ASSERT_EQ(Live(), 0);
  shot.transform().set_position({-20, 1, 30});  // back at a muzzle across the field
  Advance();
  EXPECT_EQ(Live(), data.sparks.count + data.muzzle.count) << "sparks where it ended, a flash";
  std::vector<float> ground, glows;
  grimward::gfx::EffectCanvas canvas(ground, glows, {{0, 20, -20}, {1, 0, 0}, {0, 1, 0}, 1000});
  fx->Draw(canvas);
  for (std::size_t i = 0; i < glows.size(); i += 9)
    if (glows[i + 3] < 0) {  // the trail's flat bands: none reaches back to where it ended
      EXPECT_LT(glows[i], -15) << "a trail across the field";
    }
}

TEST_F(Effects, AStruckUnitFlashesAndFlinchesForAMomentAndOnlyWhenItLosesHealth) {
  GameObject& go = Tagged(KeySave::Enemy);
  auto& unit = StillUnit<EnemyControl>(go);
  unit.Health = unit.MaxHealth = 100;
  Advance();
  EXPECT_EQ(fx->StruckOf(go).flash, 0);
  unit.Health = 120;  // a heal
  Advance();
  EXPECT_EQ(fx->StruckOf(go).flash, 0) << "a heal is no hit";
  unit.Health = 90;
  Advance();
  // Advanced once since the hit: just under the full flash.
  EXPECT_GT(fx->StruckOf(go).flash, data.struck.flash * 0.8f);
  EXPECT_GT(fx->StruckOf(go).flinch, data.struck.flinch * 0.8f);
  EXPECT_LE(fx->StruckOf(go).flash, data.struck.flash);
  const float before = fx->StruckOf(go).flash;
  Advance(3);
  EXPECT_LT(fx->StruckOf(go).flash, before) << "it fades";
  Advance(static_cast<int>(data.struck.time / kDt) + 1);
  EXPECT_EQ(fx->StruckOf(go).flash, 0);
  EXPECT_EQ(fx->StruckOf(go).flinch, 0);
  EXPECT_EQ(Live(), 0) << "hits alone burst nothing";
}

TEST_F(Effects, ADeathBurstsOnceWhereTheUnitStands) {
  GameObject& go = Tagged(KeySave::Boss, {5, 0, 5});
  auto& unit = StillUnit<EnemyControl>(go);
  unit.Health = unit.MaxHealth = 100;
  Advance();
  unit.Health = 0;
  unit.isDie = true;
  Advance();
  EXPECT_EQ(Live(), data.death.count + data.kill.flash.count) << "the burst and its flash";
  for (const auto& p : fx->pool().items())
    if (p.live()) {
      EXPECT_NEAR(p.pos.x, 5, 0.5f);
    }
  Advance(5);
  EXPECT_LE(Live(), data.death.count) << "no second burst for the same death";
}

TEST_F(Effects, ADeathBurstsInTheUnitsOwnColourLiftedToGlowOverAShortFlash) {
  struct Case {
    engine::Color body, burst;  // burst: half the burst's white, half the lifted body
  };
  const Case cases[] = {{{0, 0, 0.5f, 1}, {0.5f, 0.5f, 0.925f, 1}},      // dark blue, lifted
                        {{0.9f, 0.1f, 0, 1}, {0.95f, 0.55f, 0.5f, 1}}};  // bright red, as it is
  for (const Case& c : cases) {
    SetUp();
    auto& unit = StillUnit<EnemyControl>(Tagged(KeySave::Enemy));
    unit.DefaultMater = std::make_shared<engine::Material>();
    unit.DefaultMater->color = c.body;
    unit.Health = unit.MaxHealth = 100;
    Advance();
    unit.Health = 0;
    unit.isDie = true;
    Advance();
    int burst = 0, flash = 0;
    for (const auto& p : fx->pool().items()) {
      if (!p.live()) continue;
      if (p.size >= data.kill.flash.size * 0.9f) {
        ++flash;
        EXPECT_EQ(p.color.b, 1) << "the flash keeps its own colour";
        continue;
      }
      ++burst;
      EXPECT_NEAR(p.color.r, c.burst.r, 1e-4f);
      EXPECT_NEAR(p.color.g, c.burst.g, 1e-4f);
      EXPECT_NEAR(p.color.b, c.burst.b, 1e-4f);
    }
    EXPECT_EQ(burst, data.death.count);
    EXPECT_EQ(flash, data.kill.flash.count);
  }
}

TEST_F(Effects, TheCameraShakesOnABigHitToTheHeroOnlyWhenTurnedOn) {
  struct Case {
    bool hero;
    int setting, hit;
    bool shakes;
  };
  // heroShare 0.1 of a full health of 100: a hit of 10 or more to the hero shakes.
  const Case cases[] = {{true, 0, 50, false},
                        {true, 1, 50, true},
                        {true, 1, 10, true},
                        {true, 1, 9, false},
                        {false, 1, 50, false}};  // an enemy's big hit does not
  for (const Case& c : cases) {
    SetUp();
    store.SetInt(KeySave::KeyShake, c.setting);
    int* health = nullptr;
    if (c.hero) {
      auto& hero = Tagged(KeySave::Player).AddComponent<PlayerControl>();
      hero.Health = hero.MaxHealth = 100;
      health = &hero.Health;
    } else {
      auto& unit = StillUnit<EnemyControl>(Tagged(KeySave::Enemy));
      unit.Health = unit.MaxHealth = 100;
      health = &unit.Health;
    }
    Advance();
    *health -= c.hit;
    Advance();
    const float shake = fx->Shake().magnitude();
    EXPECT_EQ(shake > 0, c.shakes)
        << "hero " << c.hero << ", setting " << c.setting << ", hit " << c.hit;
    EXPECT_LE(shake, data.shake.amplitude * 1.5f) << "a small shake";
    Advance(static_cast<int>(data.shake.time / kDt) + 1);
    EXPECT_EQ(fx->Shake().magnitude(), 0) << "it settles";
  }
}

// A boss whose slot 1 is a punch cast 0.6 s into its 1 s clip.
class Telegraphs : public Effects {
 protected:
  void SetUp() override {
    Effects::SetUp();
    GameObject& go = Tagged(KeySave::Boss);
    boss = &StillUnit<BossControl>(go);  // it only stands there; its clock is the animator's
    boss->typeSk1 = TypeSkillBoss::Punch;
    auto controller = std::make_shared<engine::AnimController>();
    engine::AnimLayer layer;
    layer.states = {
        {"idle", 1, true, {}}, {"run", 1, true, {}}, {"skill1", 1, false, {{0.6f, "PlaySkill1"}}}};
    controller->layers.push_back(layer);
    anim = &go.AddComponent<engine::Animator>();
    anim->controller = controller;
    boss->Anim = engine::RefTo(*anim);
    boss->Health = boss->MaxHealth = 100;
  }
  void WindUp() {
    boss->lastSlot = 1;
    boss->attackDone = false;
    anim->Play("skill1");
  }
  BossControl* boss = nullptr;
  engine::Animator* anim = nullptr;
};

TEST_F(Telegraphs, AWarningShowsFromTheWindUpsStartUntilTheBlowAndFillsIn) {
  world->Step(kDt);
  Advance();
  EXPECT_EQ(fx->telegraphs(), 0) << "no warning while idle";
  WindUp();
  world->Step(kDt);
  Advance();
  ASSERT_EQ(fx->telegraphs(), 1);
  // Drawn: a zone in front of the boss.
  std::vector<float> verts, glows;
  grimward::gfx::EffectCanvas canvas(verts, glows, {{0, 20, -20}});
  fx->Draw(canvas);
  EXPECT_GT(verts.size(), 0u) << "on the ground, under the units";
  bool ahead = false;
  for (std::size_t i = 0; i < verts.size(); i += 9) ahead = ahead || verts[i + 2] > 3;
  EXPECT_TRUE(ahead) << "the zone lies ahead of the boss (+z)";
  for (int i = 0; i < 40; ++i) world->Step(kDt);  // 0.68 s in: past the cast
  Advance();
  EXPECT_EQ(fx->telegraphs(), 0) << "the blow has fallen";
}

TEST_F(Telegraphs, NoWarningForADyingBossOrASkillWithoutALook) {
  WindUp();
  boss->isDie = true;
  world->Step(kDt);
  Advance();
  EXPECT_EQ(fx->telegraphs(), 0) << "dying";
  boss->isDie = false;
  boss->typeSk1 = TypeSkillBoss::Tornado;  // not in this small data
  Advance();
  EXPECT_EQ(fx->telegraphs(), 0);
  boss->typeSk1 = TypeSkillBoss::Punch;
  Advance();
  EXPECT_EQ(fx->telegraphs(), 1);
}

// The autoplay's fight, stepped as the window steps it, with and without the effects.
std::uint64_t FightHash(bool withEffects, int frames, int* shotsSeen) {
  engine::MemorySettingsStore store;
  store.SetInt("Tutorial", 5);
  store.SetInt(KeySave::KeyShake, 1);
  engine::Services s;
  s.store = &store;
  engine::World world(s, 3);
  grimward::RegisterHomeScene(world);
  world.LoadScene(grimward::kHomeScene);
  grimward::AutoplayPilot pilot(world);
  FightEffects fx(grimward::BuiltInContent()->effects);
  grimward::StateHash hash;
  for (int i = 0; i < frames; ++i) {
    pilot.BeforeStep();
    world.Step(kDt);
    if (withEffects) {
      fx.Step(world);
      *shotsSeen += fx.shots();
    }
    auto& events = engine::EventSystem::Of(world);
    events.screenSize = {1920, 1080};
    events.LayoutCanvases();
    grimward::AddFightState(hash, world);
  }
  return hash.value();
}

TEST(EffectsWatch, AFightPlaysTheSameWithTheEffectsWatchingIt) {
  int shots = 0;
  const std::uint64_t plain = FightHash(false, 1500, &shots);
  const std::uint64_t watched = FightHash(true, 1500, &shots);
  EXPECT_GT(shots, 0) << "the effects saw the fight's shots";
  EXPECT_EQ(plain, watched);
}

}  // namespace
