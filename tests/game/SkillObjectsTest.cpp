// The boss skills in the tests' scene: each launch, its object's geometry and timings
// (fixed 1/64 s steps, forced random draws), that each object hides itself, and that the
// hero is hurt only inside the damage areas the objects put out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "FightFixture.h"
#include "engine/render/Components.h"
#include "game/bosses/BossControl.h"
#include "game/bosses/SkillEnemy.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/Traps.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/PlayerControl.h"
#include "game/skills/Bumerang.h"
#include "game/skills/DelaySkill.h"
#include "game/skills/LazerWind.h"
#include "game/skills/MoveObj.h"
#include "game/skills/RedZone.h"
#include "game/skills/SkillWaterSpell.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kPi = 3.14159265f;

// The unit vector of a yaw in degrees: left-handed, y up, so +yaw turns +z toward +x.
Vec3 Yaw(float degrees) {
  return {std::sin(degrees * kPi / 180), 0, std::cos(degrees * kPi / 180)};
}

// The frames a wait of that many seconds takes at 1/64 s steps.
int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / kDt - 1e-3f)); }

void ExpectNear(Vec3 got, Vec3 want, float tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

// The damage objects a beam holds.
int DamageChildren(GameObject& beam) {
  int n = 0;
  for (int i = 0; i < beam.transform().childCount(); ++i)
    if (beam.transform().GetChild(i).gameObject().GetComponent<DamageEnemy>()) ++n;
  return n;
}

struct Skills : FightFixture {
  PlayerControl* hero = nullptr;

  void SetUp() override {
    FightFixture::SetUp();
    Boot();
    hero = PlayerControl::Instance();
    ASSERT_NE(hero, nullptr);
    // Every hit lands in full, and nothing heals it back.
    hero->timeImmortal = 0;
    hero->Immortal = false;
    hero->dataPlayer.Dodge = -1000;
    hero->dataPlayer.Resistance = 0;
    hero->dataPlayer.HealthRecovery = 0;
    hero->MaxHealth = hero->Health = 1000000;
    PlaceHero({30, 0, 120});  // out of the way unless a test puts it somewhere
  }
  SkillEnemy& Lib() { return *SkillEnemy::Instance(); }
  void PlaceHero(Vec3 at) { hero->transform().set_position(at); }
  int Lost(int before) const { return before - hero->Health; }

  GameObject& Marker(const char* name, Vec3 at) {
    GameObject& go = world->CreateEmpty(name);
    go.transform().set_position(at);
    return go;
  }
  static std::vector<GameObject*> Live(const std::vector<engine::Ref<GameObject>>& list) {
    std::vector<GameObject*> out;
    for (auto& r : list)
      if (GameObject* g = r.get(); g && g->activeSelf()) out.push_back(g);
    return out;
  }
  std::vector<DamageEnemy*> LiveAreas() {
    std::vector<DamageEnemy*> out;
    for (auto& r : PoolSpawn::Instance()->getPool(PoolType::DamageE)->gameObjects)
      if (GameObject* g = r.get(); g && g->activeSelf())
        out.push_back(g->GetComponent<DamageEnemy>());
    return out;
  }
  BossControl& SpawnBoss(TypeBoss type, Vec3 at) {
    GameObject* go = PoolSpawn::Instance()->Spawn(PoolOf(type));
    auto* b = go->GetComponent<BossControl>();
    b->SetInforHeroes(0);
    go->transform().SetParent(&Director().transform());
    go->transform().set_position(at);
    b->Anim->set_enabled(false);  // casts only where a test calls them
    b->canMove = false;
    b->layerCheckEnemy = 0;  // and finds no target of its own
    Step();
    b->checktimerandomPos = 1e6f;  // a standing boss would turn its body at random
    return *b;
  }
};

// The tornado goes from the boss straight at where the target stood, 5 u/s, and hides at 4 s.
TEST_F(Skills, TornadoTravelsTowardTheTargetAndHides) {
  struct Case {
    Vec3 target;  // relative to the boss
    Vec3 dir;
  };
  const Case cases[] = {
      {{0, 0, 6}, {0, 0, 1}},
      {{6, 0, 0}, {1, 0, 0}},
      {{-3, 5, -3}, Yaw(-135)},  // the height is ignored
      {{0, 0, 0}, {0, 0, 0}},    // no direction: it stays put
  };
  BossControl& b = SpawnBoss(TypeBoss::BossScorpion, {0, 0, 80});
  Vec3 at = b.transform().position();  // standing on the ground
  for (const Case& c : cases) {
    GameObject& tg = Marker("Target", at + c.target);
    b.targetAttack = tg.ref();
    b.UsedSkill(TypeSkillBoss::Tornado, {0, 40, 0});
    std::vector<GameObject*> live = Live(Lib().ListTornado);
    ASSERT_EQ(live.size(), 1u);
    GameObject* t = live[0];
    EXPECT_EQ(t->GetComponent<DamageEnemy>()->Damage, 40);
    Step(Frames(2));
    ExpectNear(t->transform().position(), at + c.dir * 10.0f, 1e-3f, "after 2 s");
    Step(Frames(2) - 1);
    EXPECT_TRUE(t->activeSelf());
    Step(1);
    EXPECT_FALSE(t->activeSelf()) << "4 s after its launch";
    tg.SetActive(false);
  }
  EXPECT_EQ(Lib().ListTornado.size(), 1u) << "one object, reused";
  b.targetAttack.reset();
  b.UsedSkill(TypeSkillBoss::Tornado, {0, 40, 0});
  Step(Frames(1));
  ExpectNear(Live(Lib().ListTornado)[0]->transform().position(), at, 1e-5f, "without target");
}

// Out along the fan direction for 12 u at 10 u/s, a 0.5 s wait, then back to the launch
// point even when the boss has moved.
TEST_F(Skills, BoomerangsFanOutWaitAndComeBackToTheLaunchPoint) {
  BossControl& b = SpawnBoss(TypeBoss::BossSnake, {0, 0, 80});
  Vec3 at = b.transform().position();
  GameObject& tg = Marker("Target", at + Vec3{0, 0, 6});
  b.targetAttack = tg.ref();
  b.UsedSkill(TypeSkillBoss::Bumerang, {3, 40, 25});  // 0, +25, -25
  std::vector<GameObject*> live = Live(Lib().ListBumerang);
  ASSERT_EQ(live.size(), 3u);
  const float yaws[] = {0, 25, -25};
  b.transform().set_position(at + Vec3{4, 0, 0});  // the boss walks on; they do not follow
  struct Sample {
    int frame;    // after the launch
    float reach;  // distance from the launch point along the fan direction
  };
  // 10/64 u a frame: 12 u (within 0.1) on frame 77, then 32 frames of waiting.
  const Sample path[] = {{32, 5},  {64, 10}, {77, 12}, {100, 12}, {109, 12},
                         {141, 7}, {173, 2}, {186, 0}, {191, 0}};
  int now = 0;
  for (const Sample& s : path) {
    Step(s.frame - now);
    now = s.frame;
    for (std::size_t i = 0; i < live.size(); ++i) {
      auto* bm = live[i]->GetComponent<Bumerang>();
      EXPECT_TRUE(live[i]->activeSelf());
      EXPECT_EQ(live[i]->GetComponent<DamageEnemy>()->Damage, 40);
      ExpectNear(bm->transform().position(), at + Yaw(yaws[i]) * s.reach, 0.01f,
                 "boomerang " + std::to_string(i) + " on frame " + std::to_string(s.frame));
    }
  }
  Step(Frames(3) - now);
  // Out in 1.2 s, 0.5 s at the far point, back in 1.2 s: home at 2.9 s, hidden at 3 s.
  for (GameObject* g : live) EXPECT_FALSE(g->activeSelf());
  b.targetAttack.reset();
  b.UsedSkill(TypeSkillBoss::Bumerang, {3, 40, 25});
  EXPECT_TRUE(Live(Lib().ListBumerang).empty()) << "no target, no boomerang";
}

TEST_F(Skills, BoomerangTurnsBackOnTheFrameItArrives) {
  Vec3 at{0, 0, 80};
  GameObject& start = Marker("Start", at);
  GameObject& tg = Marker("Target", at + Vec3{5, 0, 0});
  Lib().ShootBumerang(&start, &tg, 12, 0.5f, 0, 1, 10, 10);
  auto* bm = Live(Lib().ListBumerang)[0]->GetComponent<Bumerang>();
  ExpectNear(bm->PosTarget, at + Vec3{12, 0, 0}, 1e-4f, "far point");
  int frames = 0;
  while (!bm->MovetoTargetDone && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 77);  // 12 u at 10/64 u a frame: within 0.1 u on the 77th
  EXPECT_FLOAT_EQ(bm->RuntimedelayReturn, 0.5f);
  Step(32);  // the wait runs out
  Vec3 far = bm->transform().position();
  Step();
  EXPECT_LT(bm->transform().position().x, far.x) << "on its way back";
}

// The ring: 10 u from the caster at world yaws 0 (twice), +60, -60, +120, -120, 180,
// whatever the caster's facing, 1.8 s after the cast; each marker strikes 2 s later.
TEST_F(Skills, WaterRingOfSevenMarkersAtFixedWorldYaws) {
  Vec3 muzzle{5, 0, 70};
  GameObject& caster = *Lib().getWaterSpell();
  caster.transform().set_eulerAngles({0, 73, 0});  // its facing does not turn the ring
  Lib().WaterSpell(muzzle, 50);
  EXPECT_EQ(caster.GetComponent<SkillWaterSpell>()->Damage, 50);
  Step(Frames(1.8f) - 1);
  EXPECT_TRUE(Live(Lib().ListEFWaterSpell).empty()) << "before 1.8 s";
  Step(1);
  std::vector<GameObject*> markers = Live(Lib().ListEFWaterSpell);
  ASSERT_EQ(markers.size(), 7u);
  const float yaws[] = {0, 0, 60, -60, 120, -120, 180};
  std::vector<float> got;
  for (GameObject* m : markers) {
    Vec3 d = m->transform().position() - muzzle;
    EXPECT_NEAR(std::hypot(d.x, d.z), 10, 1e-4f);
    EXPECT_NEAR(d.y, 0, 1e-5f);
    EXPECT_EQ(m->GetComponent<DelaySkill>()->Damage, 50);
    got.push_back(std::round(std::atan2(d.x, d.z) * 180 / kPi));
  }
  // In order of placement: the first marker, then the fan offsets.
  for (std::size_t i = 0; i < got.size(); ++i) {
    float want = yaws[i] == 180 && got[i] == -180 ? -180 : yaws[i];
    EXPECT_EQ(got[i], want) << "marker " << i;
  }
  ExpectNear(markers[2]->transform().position(), muzzle + Yaw(60) * 10.0f, 1e-4f, "+60 is +x");
  Step(Frames(2) - 1);
  EXPECT_TRUE(LiveAreas().empty()) << "before the strike";
  Step(1);
  EXPECT_EQ(LiveAreas().size(), 7u);
  for (DamageEnemy* a : LiveAreas()) {
    EXPECT_EQ(a->Damage, 50);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 2) << "the water marker's reach";
  }
}

// The first meteor falls on the target, the rest where the forced draws put them.
TEST_F(Skills, MeteorShowerFirstOnTheTargetThenAtTheDraws) {
  Vec3 at{-5, 0, 75};
  GameObject& tg = Marker("Target", at);
  for (int count : {1, 6}) {
    for (GameObject* g : Live(Lib().ListMeteorite)) g->SetActive(false);
    world->random().InitState(99);
    engine::Random forced(99);
    Lib().AddMatricBoom(55, count, 11, &tg);
    std::vector<GameObject*> live = Live(Lib().ListMeteorite);
    ASSERT_EQ(static_cast<int>(live.size()), count);
    std::vector<Vec3> want{at};
    for (int i = 1; i < count; ++i) {
      engine::Vec2 p = forced.insideUnitCircle();
      want.push_back(at + 11.0f * Vec3{p.x, 0, p.y});
    }
    for (GameObject* g : live) {
      Vec3 p = g->transform().position();
      EXPECT_LE(std::hypot(p.x - at.x, p.z - at.z), 11.0001f);
      EXPECT_EQ(g->GetComponent<DelaySkill>()->Damage, 55);
      bool matched = std::any_of(want.begin(), want.end(), [&](Vec3 w) {
        return std::fabs(w.x - p.x) < 1e-4f && std::fabs(w.z - p.z) < 1e-4f;
      });
      EXPECT_TRUE(matched) << p.x << " " << p.z;
    }
  }
}

// A marker's effect and strike, by its kind, stepped frame by frame from its activation.
TEST_F(Skills, StrikeMarkersShowTheirEffectAtOneSecondAndStrikeAtTwo) {
  struct Case {
    bool meteor;
    float t;
    bool effect, strike;
  };
  const Case cases[] = {
      {true, 0.98f, false, false}, {true, 1.0f, true, false},   {true, 1.98f, true, false},
      {true, 2.0f, true, true},    {false, 1.0f, false, false}, {false, 1.98f, false, false},
      {false, 2.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.meteor) + " at " + std::to_string(c.t));
    for (GameObject* g : Live(Lib().ListEFMeteorite)) g->SetActive(false);
    for (DamageEnemy* a : LiveAreas()) a->gameObject().SetActive(false);
    GameObject* m = c.meteor ? Lib().getMeteorite() : Lib().getEFWaterSpell();
    m->GetComponent<DelaySkill>()->Damage = 33;
    m->transform().set_position({0, 0, 70});
    m->SetActive(true);
    Step(Frames(c.t));
    EXPECT_EQ(!Live(Lib().ListEFMeteorite).empty(), c.effect);
    for (GameObject* ef : Live(Lib().ListEFMeteorite))
      ExpectNear(ef->transform().position(), {0, 0, 70}, 1e-5f, "the meteor shows on its marker");
    EXPECT_EQ(!LiveAreas().empty(), c.strike);
    m->SetActive(false);  // an early hide drops the rest of its timers
    Step(Frames(2.1f));
    EXPECT_EQ(!LiveAreas().empty(), false);
  }
}

// Inside the struck area the hero loses the marker's damage once; just outside, nothing.
TEST_F(Skills, HeroInsideTheStrikeTakesTheDamageAndOutsideDoesNot) {
  struct Case {
    Vec3 offset;  // from the marker
    int lost;
  };
  // The meteorite's area: radius 1.5 scaled by 2.5; the hero's capsule is 0.5 wide.
  const Case cases[] = {{{0, 0, 0}, 70}, {{3.5f, 0, 0}, 70}, {{0, 0, 4.5f}, 0}, {{-6, 0, 0}, 0}};
  Vec3 at{0, 0, 70};
  for (const Case& c : cases) {
    PlaceHero(at + c.offset);
    Step();
    int before = hero->Health;
    Lib().AddMatricBoom(70, 1, 11, &Marker("Target", at));
    Step(Frames(2.2f));
    EXPECT_EQ(Lost(before), c.lost) << c.offset.x << " " << c.offset.z;
  }
}

// With its cooldown counted down by frames, the zone drops a meteorite on the target each
// time the cooldown has gone below zero while the target stands within 3 u.
TEST_F(Skills, RedZoneDropsMeteoritesOnTheTargetWhileItStandsInside) {
  struct Case {
    const char* name;
    float dt;
    Vec3 target;       // relative to the zone
    float leaveAfter;  // seconds, then the target moves 10 u away; 0: stays
    int drops;         // over the zone's 4 s
  };
  const Case cases[] = {
      // The first check finds the cooldown at 0: nothing, 1 s cooldown; then one drop per
      // cooldown run out below 0 (61 frames and the check on the next).
      {"Inside", 1.0f / 60, {1, 0, 2}, 0, 3},
      {"OnTheEdge", 1.0f / 60, {0, 0, 2.99f}, 0, 3},
      {"Outside", 1.0f / 60, {0, 0, 3}, 0, 0},
      {"LeavesEarly", 1.0f / 60, {1, 0, 1}, 1.0f, 0},
      {"LeavesAfterOne", 1.0f / 60, {1, 0, 1}, 1.5f, 1},
      // 1/64 s steps count a 1 s cooldown down to exactly 0: every check restarts it.
      {"ExactZero", 1.0f / 64, {1, 0, 1}, 0, 0},
  };
  Vec3 at{0, 0, 90};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (GameObject* g : Live(Lib().ListMeteorite)) g->SetActive(false);
    GameObject& boss = Marker("Caster", at);
    GameObject& tg = Marker("Target", at + c.target);
    Lib().AddRedZone(&boss, &tg, 45);
    GameObject* zone = Live(Lib().ListredZone).back();
    zone->GetComponent<RedZone>()->cdTimeAttack = 0;
    int drops = 0;
    std::size_t seen = 0;
    for (int i = 0; i < static_cast<int>(3.95f / c.dt); ++i) {
      if (c.leaveAfter > 0 && std::fabs(i * c.dt - c.leaveAfter) < c.dt / 2)
        tg.transform().set_position(at + Vec3{10, 0, 0});
      device.Advance(c.dt);
      world->Step(c.dt);
      std::vector<GameObject*> live = Live(Lib().ListMeteorite);
      if (live.size() > seen) {
        ++drops;
        Vec3 p = tg.transform().position();
        EXPECT_TRUE(std::any_of(live.begin(), live.end(), [&](GameObject* m) {
          Vec3 q = m->transform().position();
          return std::fabs(q.x - p.x) < 1e-5f && std::fabs(q.z - p.z) < 1e-5f;
        })) << "a meteorite falls where the target stands";
        for (GameObject* m : live) EXPECT_EQ(m->GetComponent<DelaySkill>()->Damage, 45);
      }
      seen = live.size();
    }
    EXPECT_EQ(drops, c.drops);
    zone->SetActive(false);
  }
}

TEST_F(Skills, RedZonePlaysItsHideClipAtFourSecondsAndHidesAtItsEnd) {
  GameObject& boss = Marker("Caster", {0, 0, 90});
  Lib().AddRedZone(&boss, nullptr, 45);
  GameObject* zone = Live(Lib().ListredZone).back();
  auto* anim = zone->GetComponent<RedZone>()->AnimEF.get();
  ASSERT_NE(anim, nullptr);
  Step(Frames(4) - 1);
  EXPECT_NE(anim->currentState(), "RedZone_Hide");
  Step(1);
  EXPECT_EQ(anim->currentState(), "RedZone_Hide");
  Step(Frames(0.5f) - 2);
  EXPECT_TRUE(zone->activeSelf()) << "until the clip's end event";
  Step(3);
  EXPECT_FALSE(zone->activeSelf());
  Lib().AddRedZone(&boss, nullptr, 45);
  EXPECT_EQ(Lib().ListredZone.size(), 1u) << "the hidden zone is reused";
}

// The tornado and the boomerang hurt the hero they pass through, and only that one.
TEST_F(Skills, MovingSkillsHurtTheHeroOnTheirPathOnly) {
  struct Case {
    TypeSkillBoss skill;
    std::array<int, 3> v;
    Vec3 hero;  // relative to the boss; the target stands 6 u ahead
    int lost;
  };
  const Case cases[] = {
      {TypeSkillBoss::Tornado, {0, 40, 0}, {0, 0, 5}, 40},
      {TypeSkillBoss::Tornado, {0, 40, 0}, {4, 0, 5}, 0},
      {TypeSkillBoss::Bumerang, {1, 50, 0}, {0, 0, 5}, 50},
      {TypeSkillBoss::Bumerang, {1, 50, 0}, {0, 0, 14}, 0},  // past its far point
  };
  BossControl& b = SpawnBoss(TypeBoss::BossWindMage, {0, 0, 80});
  Vec3 at = b.transform().position();
  GameObject& tg = Marker("Target", at + Vec3{0, 0, 6});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.skill)) + " " + std::to_string(c.hero.x) + " " +
                 std::to_string(c.hero.z));
    PlaceHero(at + c.hero);
    Step();
    int before = hero->Health;
    b.targetAttack = tg.ref();
    b.UsedSkill(c.skill, c.v);
    Step(Frames(1.3f));  // out far enough, before a boomerang comes back
    EXPECT_EQ(Lost(before), c.lost);
    Step(Frames(3));
  }
}

// The beam hurts only from 1 s, over its damage object's box ahead, which is destroyed after
// its second; the beam itself hides at 2.2 s.
TEST_F(Skills, IceBeamHurtsAheadFromOneSecondAndItsDamageObjectGoes) {
  struct Case {
    float yaw;    // of the boss
    Vec3 offset;  // of the hero from the muzzle
    int lost;
  };
  const Case cases[] = {
      {0, {0, 0, 6}, 60},  {0, {0, 0, 11}, 60}, {0, {0, 0, -3}, 0},
      {90, {6, 0, 0}, 60}, {90, {0, 0, 6}, 0},  {-90, {-6, 0, 0}, 60},
  };
  Vec3 at{0, 0, 80};
  BossControl& b = SpawnBoss(TypeBoss::BossWindMage, at);
  // The beam goes the way the Body faces; here it is turned by hand, so the boss must not
  // turn it to the hero itself.
  b.layerCheckEnemy = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.yaw) + " " + std::to_string(c.offset.x) + " " +
                 std::to_string(c.offset.z));
    b.Body->transform().set_eulerAngles({0, c.yaw, 0});
    Step();
    Vec3 muzzle = b.PosBullet->transform().position();
    PlaceHero(Vec3{muzzle.x, 0, muzzle.z} + c.offset);
    Step();
    int before = hero->Health;
    b.UsedSkill(TypeSkillBoss::LazeIce, {0, 60, 0});
    GameObject* beam = Live(Lib().ListSkillLazer).back();
    EXPECT_EQ(DamageChildren(*beam), 0) << "no damage before 1 s";
    auto* ps = beam->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(ps->startColor, b.ColorEF);
    Step(Frames(1) - 1);
    EXPECT_EQ(Lost(before), 0);
    Step(3);
    ASSERT_EQ(DamageChildren(*beam), 1);
    EXPECT_EQ(beam->GetComponentInChildren<DamageEnemy>()->Damage, 60);
    EXPECT_EQ(Lost(before), c.lost);
    Step(Frames(1));
    EXPECT_EQ(DamageChildren(*beam), 0) << "destroyed after its effect";
    EXPECT_TRUE(beam->activeSelf());
    Step(Frames(0.3f));
    EXPECT_FALSE(beam->activeSelf()) << "hidden at 2.2 s";
    EXPECT_EQ(Lost(before), c.lost) << "hurt once";
  }
}

TEST_F(Skills, HiddenBeamTakesItsDamageObjectAlong) {
  Lib().AddLaze({0, 1, 80}, {0, 0, 0}, 10, engine::Color::white());
  GameObject* beam = Live(Lib().ListSkillLazer).back();
  Step(Frames(1.1f));
  ASSERT_EQ(DamageChildren(*beam), 1);
  beam->SetActive(false);
  Step();
  EXPECT_EQ(DamageChildren(*beam), 0);
  Lib().AddLaze({0, 1, 80}, {0, 0, 0}, 10, engine::Color::white());
  EXPECT_EQ(DamageChildren(*beam), 0) << "reused without an old damage object";
}

// A chasing mover whose target goes carries on along its last direction.
TEST_F(Skills, ChasingMoverCarriesOnWhenItsTargetGoes) {
  GameObject& go = world->CreateEmpty("Bolt");
  auto& m = go.AddComponent<MoveObj>();
  m.speedBL = 8;
  GameObject& tg = Marker("Target", {10, 0, 80});
  m.SetinforMoveChasing({0, 0, 80}, &tg, {0, 1, 0});
  EXPECT_TRUE(m.isMove);
  Step(Frames(0.5f));
  ExpectNear(go.transform().position(),
             Vec3{0, 0, 80} + Vec3{10, 1, 0} * (4 / std::hypot(10.0f, 1.0f)), 1e-3f, "chasing");
  tg.SetActive(false);
  Vec3 dir = m.vtMove;
  Vec3 p = go.transform().position();
  Step(Frames(0.5f));
  ExpectNear(go.transform().position(), p + dir * 4.0f, 1e-3f, "straight on");
  EXPECT_FALSE(m.target);
  m.SetinforMoveChasing({0, 0, 80}, nullptr, {});
  EXPECT_FALSE(m.isMove) << "no target, no motion";
}

// Every skill object leaves use by itself, and a hidden one is reused.
TEST_F(Skills, EverySkillObjectHidesItselfAndIsReused) {
  struct Case {
    const char* name;
    GameObject* (SkillEnemy::*get)();
    std::vector<engine::Ref<GameObject>> SkillEnemy::*list;
    float hidesAt;
  };
  const Case cases[] = {
      {"tornado", &SkillEnemy::getTornado, &SkillEnemy::ListTornado, 4},
      {"punch", &SkillEnemy::getPunch, &SkillEnemy::ListPunch, 0.3f},
      {"beam", &SkillEnemy::getLazeIce, &SkillEnemy::ListSkillLazer, 2.2f},
      {"caster", &SkillEnemy::getWaterSpell, &SkillEnemy::ListWaterSpell, 2},
      {"water marker", &SkillEnemy::getEFWaterSpell, &SkillEnemy::ListEFWaterSpell, 2.2f},
      {"red zone", &SkillEnemy::getRedZone, &SkillEnemy::ListredZone, 4.5f},
      {"meteorite", &SkillEnemy::getMeteorite, &SkillEnemy::ListMeteorite, 2.2f},
      {"meteor effect", &SkillEnemy::getEFMeteorite, &SkillEnemy::ListEFMeteorite, 1.2f},
      {"boomerang", &SkillEnemy::getBumerang, &SkillEnemy::ListBumerang, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = (Lib().*c.get)();
    ASSERT_NE(go, nullptr) << "the template comes from the data";
    EXPECT_FALSE(go->activeSelf()) << "made inactive: the launch starts its timers";
    go->transform().set_position({20, 0, 110});
    go->SetActive(true);
    Step(Frames(c.hidesAt) - 2);
    EXPECT_TRUE(go->activeSelf()) << "not before its time";
    Step(3);
    EXPECT_FALSE(go->activeSelf());
    std::size_t made = (Lib().*c.list).size();
    EXPECT_EQ((Lib().*c.get)(), go) << "a hidden object is reused";
    EXPECT_EQ((Lib().*c.list).size(), made);
  }
}

// Each slot type launches its own object with the slot's numbers, and the cast's armed damage
// is counted under its skill for the fight report.
TEST_F(Skills, CastLaunchesEachSkillAndCountsItsDamage) {
  struct Case {
    TypeSkillBoss skill;
    std::array<int, 3> v;
    std::vector<engine::Ref<GameObject>> SkillEnemy::*list;  // null: projectiles
    std::size_t objects;
    long long counted;
  };
  const Case cases[] = {
      {TypeSkillBoss::ShootSpear, {5, 30, 15}, nullptr, 5, 150},
      {TypeSkillBoss::Punch, {0, 60, 0}, &SkillEnemy::ListPunch, 1, 60},
      {TypeSkillBoss::Tornado, {0, 40, 0}, &SkillEnemy::ListTornado, 1, 40},
      {TypeSkillBoss::Bumerang, {3, 40, 25}, &SkillEnemy::ListBumerang, 3, 120},
      {TypeSkillBoss::MatricBoom, {6, 50, 0}, &SkillEnemy::ListMeteorite, 6, 300},
      {TypeSkillBoss::LazeIce, {0, 60, 0}, &SkillEnemy::ListSkillLazer, 1, 60},
      {TypeSkillBoss::WaterSpell, {0, 50, 0}, &SkillEnemy::ListWaterSpell, 1, 350},
      {TypeSkillBoss::RedZone, {0, 45, 0}, &SkillEnemy::ListredZone, 1, 0},
  };
  Vec3 at{0, 0, 80};
  BossControl& b = SpawnBoss(TypeBoss::BossWraith, at);
  GameObject& tg = Marker("Target", at + Vec3{0, 0, 2});
  b.targetAttack = tg.ref();
  b.oldTarget->transform().set_position(tg.transform().position());
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.skill));
    b.UsedSkill(c.skill, c.v);
    std::size_t live = 0;
    if (c.list) {
      live = Live(Lib().*c.list).size();
    } else {
      for (auto& r : PoolSpawn::Instance()->getPool(PoolType::BulletE)->gameObjects)
        if (GameObject* g = r.get(); g && g->activeSelf()) ++live;
    }
    EXPECT_EQ(live, c.objects);
    EXPECT_EQ(b.damageCast[static_cast<std::size_t>(c.skill)], c.counted);
  }
  // The red zone counts its meteorites as they fall on the target inside it: at 60 frames a
  // second, one 1.05 s and one 2.08 s after the cast.
  for (int i = 0; i < 180; ++i) {
    device.Advance(1.0f / 60);
    world->Step(1.0f / 60);
  }
  EXPECT_EQ(b.damageCast[static_cast<std::size_t>(TypeSkillBoss::RedZone)], 90);
}

}  // namespace
