/*
 * Checks how the hero's guns fire and what their bullets do, in a headless world stepped by hand
 * at 64 frames a second. Many tests follow one path: build the scene, place dummies, run the first
 * frame, pick a gun with Use, then shoot or arm a bullet by hand and read the gun's lists. Those
 * lists hold bullets, flashes, hit effects and extra effects, and an inactive object in them is
 * handed out again. Time passes only when the world is stepped, so what is read straight after
 * Shoot is the state before any bullet has moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HeroFixture.h"
#include "engine/render/Components.h"
#include "game/hero/Guncontrol.h"
#include "game/hero/LightningLine.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Guns = HeroFixture;

// Tests each reference before reading activeSelf, so empty entries count as not active.
int ActiveCount(const std::vector<engine::Ref<GameObject>>& list) {
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [](auto& r) { return r && r->activeSelf(); }));
}

// Heading in the ground plane, ignoring y: 0 along +z and growing toward +x, so (1, 0, 0) gives
// 90.
float YawDegrees(Vec3 v) { return std::atan2(v.x, v.z) * engine::kRad2Deg; }

// A gun of the given type made the hero's gun in use.
Guncontrol& Use(PlayerControl& hero, typeGun type) {
  // CheckGun takes a pointer to the name, so the string is a local that lives through the call.
  // The gun must be among those the hero was built with; the fixture supplies one of each type.
  std::string name(EnumName(type));
  hero.CheckGun(&name);
  return *hero.GUn;
}

TEST(Catapult, LaunchVelocityLandsOnTheAimPointAfterTheTime) {
  struct Case {
    Vec3 target, origin;
    float time;
    Vec3 want;
  };
  // Horizontal speed is distance over time, 6 / 1.5 = 4. Vertical speed is the height difference
  // over time plus half of gravity times time, 0.5 * 9.81 * 1.5 = 7.3575, so a target 3 higher
  // adds 3 / 1.5 = 2.
  const Case cases[] = {
      {{6, 0, 0}, {0, 0, 0}, 1.5f, {4, 7.3575f, 0}},
      {{0, 3, -6}, {0, 0, 0}, 1.5f, {0, 2 + 7.3575f, -4}},
      {{1, 1, 1}, {1, 1, 1}, 1.5f, {0, 7.3575f, 0}},  // no horizontal offset
      {{3, -2, 4}, {0, 0, 0}, 1.0f, {3, -2 + 4.905f, 4}},
  };
  for (const Case& c : cases) {
    Vec3 v = CatapultVelocity(c.target, c.origin, c.time, -9.81f);
    EXPECT_NEAR(v.x, c.want.x, 1e-4f);
    EXPECT_NEAR(v.y, c.want.y, 1e-4f);
    EXPECT_NEAR(v.z, c.want.z, 1e-4f);
  }
}

TEST_F(Guns, LobbedShotIsLaunchedOnceOnTheNextFrameAndFallsOnItsTarget) {
  Build();
  auto& tg = Dummy({6, 0, 0});
  auto& shot = world->CreateEmpty("Lob");
  auto& body = shot.AddComponent<engine::Rigidbody>();
  body.isKinematic = false;
  body.useGravity = true;
  auto& bl = shot.AddComponent<BulletPlayer>();
  Step();
  bl.SetinforBulletCatapult({0, 0, 0}, &tg, 10, 0, 1, {0, 1, 0});
  // Arming only sets lockOn; the body keeps zero velocity until the next frame, which launches it
  // at 6 / 1.5 = 4 along x and clears the flag.
  EXPECT_TRUE(bl.lockOn);
  EXPECT_EQ(body.velocity, Vec3{});
  Step();
  EXPECT_FALSE(bl.lockOn);
  EXPECT_NEAR(body.velocity.x, 4, 0.05f);
  // 1.5 s is 96 frames. Near the end one frame moves the shot about 0.06 in x and 0.10 in y, so
  // the tolerances below allow roughly two frames of error. It comes down one unit above the
  // target's origin.
  StepFor(1.5f);
  EXPECT_NEAR(shot.transform().position().x, 6, 0.15f);
  EXPECT_NEAR(shot.transform().position().y, 1, 0.25f);
}

TEST_F(Guns, SpreadFansSixBulletsWithTwoOnTheCentreLine) {
  Build();
  auto& tg = Dummy({0, 0, 20});
  Play();
  // With the target straight ahead on +z the centre heading stays near 0, so the headings below
  // can be subtracted without wrapping at 180 degrees.
  hero->transform().set_position({0, 0, 0});
  Guncontrol& gun = Use(*hero, typeGun::Spread);
  gun.Shoot(&tg);
  ASSERT_EQ(gun.ListBL.size(), 6u);
  // Degrees from the first bullet, in firing order: the centre twice, then pairs at 12 and 24 to
  // either side.
  const float want[] = {0, 0, 12, -12, 24, -24};
  Vec3 centre = gun.ListBL[0]->GetComponent<BulletPlayer>()->vtMove;
  for (std::size_t i = 0; i < 6; ++i) {
    auto* bl = gun.ListBL[i]->GetComponent<BulletPlayer>();
    EXPECT_TRUE(gun.ListBL[i]->activeSelf());
    EXPECT_EQ(bl->type, TypeBLMove::Vector);
    EXPECT_NEAR(YawDegrees(bl->vtMove) - YawDegrees(centre), want[i], 1e-3f) << i;
    EXPECT_NEAR(bl->vtMove.magnitude(), 1, 1e-5f);
    EXPECT_FALSE(bl->ischeckEnemy);  // the fan leaves the neighbour check alone
  }
  // +12 turns toward +x.
  EXPECT_GT(gun.ListBL[2]->GetComponent<BulletPlayer>()->vtMove.x, centre.x);
}

TEST_F(Guns, EveryBulletRollsItsOwnCritAndOneHitOverridesTheDamage) {
  Build();
  auto& tg = Dummy({0, 0, 20});
  Play();
  Guncontrol& gun = Use(*hero, typeGun::Spread);
  hero->dataPlayer.HeadShoot = 20;
  hero->dataPlayer.CritRate = 40;
  hero->dataPlayer.Damage = 101;
  hero->dataPlayer.CritDamage = 150;
  // A seed whose six rolls give every crit state, predicted on a copy of the source.
  std::vector<int> want;
  // Tries seeds until six rolls contain 0, 1 and 2 at least once; filling want ends the loop. The
  // prediction holds only if the world's source is seeded just before Shoot, with no frame
  // between, because any other draw would shift the rolls.
  for (std::uint32_t seed = 1; want.empty(); ++seed) {
    engine::Random probe(seed);
    InforPlayer stats = hero->dataPlayer;
    std::vector<int> crs;
    for (int i = 0; i < 6; ++i) crs.push_back(RollCrit(stats, probe));
    if (std::count(crs.begin(), crs.end(), 0) && std::count(crs.begin(), crs.end(), 1) &&
        std::count(crs.begin(), crs.end(), 2)) {
      want = crs;
      world->random().InitState(seed);
    }
  }
  gun.Shoot(&tg);
  for (std::size_t i = 0; i < 6; ++i) {
    auto* bl = gun.ListBL[i]->GetComponent<BulletPlayer>();
    EXPECT_EQ(bl->isCrit, want[i]) << i;
    // State 0 keeps 101, state 1 gives 101 * 150 / 100 = 151.5 cut to 151, and state 2 gives 101 *
    // 30 = 3030.
    EXPECT_EQ(bl->Damage, want[i] == 0 ? 101 : want[i] == 1 ? 151 : 3030) << i;
  }
  hero->OneHit = true;
  StepFor(3);  // all hidden again
  gun.Shoot(&tg);
  // Covers the whole list, so a bullet not armed again since OneHit was set would still carry its
  // old damage and fail.
  for (auto& r : gun.ListBL) EXPECT_EQ(r->GetComponent<BulletPlayer>()->Damage, 99999999);
}

TEST_F(Guns, ReuseListTakesTheLastFreeObjectAndGrowsOnlyWhenAllAreBusy) {
  Build();
  auto& tg = Dummy({0, 0, 20});
  Play();
  Guncontrol& gun = Use(*hero, typeGun::Hand);
  // Asking for a bullet does not activate it, so a caller must activate one before asking for the
  // next or it gets the same object twice.
  GameObject* a = gun.getBulletGun();
  GameObject* b = gun.getBulletGun();
  EXPECT_EQ(a, b);  // still inactive: handed out again
  EXPECT_EQ(gun.ListBL.size(), 1u);
  a->SetActive(true);
  GameObject* c = gun.getBulletGun();
  EXPECT_NE(c, a);
  EXPECT_EQ(gun.ListBL.size(), 2u);
  c->SetActive(true);
  GameObject* d = gun.getBulletGun();
  d->SetActive(true);
  // The list now holds a, c, d in that order with only d busy, which tells a search from the end
  // (c) from one from the start (a).
  a->SetActive(false);
  c->SetActive(false);
  EXPECT_EQ(gun.getBulletGun(), c);  // of two free ones, the one nearer the end
  // An object destroyed with the body it stuck to leaves the list.
  world->Destroy(*c);
  // With c gone, a is the only free entry and the list is back to a and d.
  EXPECT_EQ(gun.getBulletGun(), a);
  EXPECT_EQ(gun.ListBL.size(), 2u);
  (void)tg;
}

TEST_F(Guns, ReuseListsStayBoundedBecauseEveryObjectHidesItself) {
  Build();
  auto& tg = Dummy({0, 0, 200});  // never reached
  Play();
  Guncontrol& gun = Use(*hero, typeGun::Electric);
  // A template that does not hide itself gets a lifetime of its kind.
  gun.Hit = {"BareHit", false, [](GameObject&, engine::World&) {}};
  // The bare template is set before the first shot, so the first hit effect is built from it. The
  // 200 volleys take 1200 frames, or 18.75 s, far longer than a bullet lives. The bound for
  // bullets is 2.5 / 0.09375 + 2, about 28.7, against 200 without reuse.
  for (int i = 0; i < 200; ++i) {
    gun.Shoot(&tg);
    Step(6);
  }
  // One volley per 6 frames, each object living 2.5 s (bullet) or less.
  EXPECT_LE(gun.ListBL.size(), 2.5f / (6 * kHeroDt) + 2);
  // At one volley every 0.094 s, three entries mean that a flash is free again within about 0.28
  // s.
  EXPECT_LE(gun.ListFL.size(), 3u);
  ASSERT_FALSE(gun.ListHit.empty());
  EXPECT_NE(gun.ListHit[0]->GetComponent<AutoHideObj>(), nullptr);
}

TEST_F(Guns, WithoutItsHeroAGunShowsItsFlashButFiresNothing) {
  Build();
  auto& tg = Dummy({0, 0, 20});
  Play();
  Guncontrol& gun = Use(*hero, typeGun::Spread);
  // The missing owner stops only the arming of bullets; the flash is still placed at the muzzle,
  // as its child, turned 270 degrees.
  gun.PlayerParent = nullptr;
  gun.Shoot(&tg);
  EXPECT_EQ(ActiveCount(gun.ListFL), 1);
  EXPECT_EQ(gun.ListBL.size(), 1u);  // the one prepared bullet, handed out six times
  EXPECT_EQ(ActiveCount(gun.ListBL), 0);
  EXPECT_TRUE(gun.ListFL[0]->transform().IsChildOf(gun.PosBL->transform()));
  EXPECT_EQ(gun.ListFL[0]->transform().position(), gun.PosBL->transform().position());
  EXPECT_NEAR(gun.ListFL[0]->transform().localEulerAngles().y, 270, 0.01f);
}

TEST_F(Guns, HealShotAimsFromTheGunSoAMuzzleOffsetShiftsTheLine) {
  Build();
  auto& tg = Dummy({0, 0, 20});
  Play();
  Guncontrol& gun = Use(*hero, typeGun::Heal);
  // Moves the muzzle 2 sideways while the gun stays put, so that aiming from the gun and aiming
  // from the muzzle give different directions.
  gun.PosBL->transform().set_position(gun.transform().position() + Vec3{2, 0, 0});
  gun.Shoot(&tg);
  auto* bl = gun.ListBL[0]->GetComponent<BulletPlayer>();
  Vec3 t = tg.transform().position();
  Vec3 g = gun.transform().position();
  // The direction runs from the gun to a point 1 above the target's origin, but the bullet starts
  // at the muzzle. Its path is therefore parallel to the gun's line of aim and passes about 2
  // beside the target.
  Vec3 want = engine::Normalized(Vec3{t.x - g.x, 1 + t.y - g.y, t.z - g.z});
  EXPECT_NEAR(bl->vtMove.x, want.x, 1e-5f);
  EXPECT_NEAR(bl->vtMove.y, want.y, 1e-5f);
  EXPECT_NEAR(bl->vtMove.z, want.z, 1e-5f);
  EXPECT_NEAR(bl->transform().position().x, g.x + 2, 1e-5f);
  EXPECT_TRUE(bl->ischeckEnemy);
}

TEST_F(Guns, ChasingBulletFliesOnStraightWhenItsTargetDies) {
  enum class Fate { Destroyed, Pooled };
  for (Fate f : {Fate::Destroyed, Fate::Pooled}) {
    // Drops the old world before Build makes the next; a plain assignment would construct the new
    // one while the old still exists.
    world.reset();
    Build();
    auto& tg = Dummy({0, 0, 20});
    Play();
    Guncontrol& gun = Use(*hero, typeGun::Hand);
    gun.Shoot(&tg);
    auto* bl = gun.ListBL[0]->GetComponent<BulletPlayer>();
    Step(10);
    // The sideways move gives the bullet a heading other than its first one along +z, so flying on
    // straight can be told from falling back to the launch direction.
    tg.transform().set_position({10, 0, 20});  // it turns after its target
    Step(10);
    Vec3 dir = bl->vtMove;
    ASSERT_GT(dir.x, 0.1f);
    EXPECT_NEAR(engine::Angle(bl->transform().forward(), dir), 0, 0.05f);
    if (f == Fate::Destroyed) world->Destroy(tg);
    if (f == Fate::Pooled) tg.SetActive(false);
    Vec3 before = bl->transform().position();
    Step(16);
    Vec3 moved = bl->transform().position() - before;
    // A target that is merely inactive must be let go just like a destroyed one, since a pooled
    // enemy may come back elsewhere. The bullet itself stays active and covers 16 frames, a
    // quarter second, at full speed.
    EXPECT_FALSE(bl->target);
    EXPECT_TRUE(bl->gameObject().activeSelf());
    EXPECT_NEAR(moved.magnitude(), gun.speedBL * 16 * kHeroDt, 1e-3f);
    EXPECT_NEAR(engine::Angle(moved, dir), 0, 0.05f);
  }
}

TEST_F(Guns, StraightLawsFlyAlongTheirDirectionAndAZeroDirectionStaysPut) {
  Build();
  auto& tg = Dummy({8, 0, 6});
  Step();
  auto& go = world->CreateEmpty("Shot");
  auto& bl = go.AddComponent<BulletPlayer>();
  bl.speedBL = 10;
  bl.SetinforBulletVector({1, 1, 1}, {0, 0, 0}, 5, 0, 1);
  Step(8);
  EXPECT_EQ(go.transform().position(), (Vec3{1, 1, 1}));
  bl.SetinforBulletMachine({0, 0, 0}, &tg, 5, 0, 1, {0, 0, 0});
  tg.transform().set_position({-50, 0, 0});  // flies at where the target was
  // The target stood 10 away at (8, 0, 6), so at speed 10 the 64 frames of one second end exactly
  // there.
  Step(64);
  Vec3 p = go.transform().position();
  EXPECT_NEAR(p.x, 8, 1e-3f);
  EXPECT_NEAR(p.z, 6, 1e-3f);
}

TEST_F(Guns, RocketCurvesIntoItsFirstTargetThenSwitchesAfterOneSecond) {
  Build();
  auto& a = Dummy({0, 0, 30});
  auto& b = Dummy({-30, 0, 0});
  Step();
  auto& go = world->CreateEmpty("Rocket");
  auto& bl = go.AddComponent<BulletPlayer>();
  bl.speedBL = 5;
  bl.SetinforBulletRocket({0, 0, 0}, &a, &b, 5, 0, 1, {});
  EXPECT_NEAR(go.transform().forward().z, 1, 1e-5f);  // armed facing its first target
  // 0.9 s is 58 frames and the 0.2 s below adds 13, about 1.11 s in all, so the two checks sit on
  // either side of the switch at one second.
  StepFor(0.9f);
  EXPECT_EQ(bl.target.get(), &a);
  StepFor(0.2f);
  EXPECT_EQ(bl.target.get(), &b);
  // Two seconds at speed 5 cover 10 units, enough to turn toward the second target without
  // reaching it 30 away.
  StepFor(2.0f);
  EXPECT_LT(go.transform().forward().x, -0.5f);
  Vec3 at = go.transform().position();
  Step(8);
  // Turning must not change the speed: 8 frames at 5 make 0.625. The straight distance matches the
  // path this closely only once the turn is almost done.
  EXPECT_NEAR(Distance(go.transform().position(), at), 5 * 8 * kHeroDt, 1e-3f);
}

// ---- impacts

struct ChainWorld : HeroFixture {
  Guncontrol* gun = nullptr;
  BulletPlayer* bullet = nullptr;
  std::vector<GameObject*> enemies;
  // A bullet of the electric gun at the origin, with `n` enemies 0.6 apart along x.
  void Arrange(int n) {
    // The bullet is armed by hand and left inactive, so no flight or collision interferes. It must
    // be placed at the origin before CHeckListEnemy, which gathers the enemies around it.
    Build();
    for (int i = 0; i < n; ++i) enemies.push_back(&Dummy({0.6f * static_cast<float>(i), 0, 0}));
    Play();
    gun = &Use(*hero, typeGun::Electric);
    GameObject* go = gun->getBulletGun();
    bullet = go->GetComponent<BulletPlayer>();
    bullet->SetGunParent(gun);
    bullet->efHit = gun->getEFHit()->ref();
    bullet->Damage = 77;
    bullet->isCrit = 1;
    go->transform().set_position({0, 0, 0});
    bullet->CHeckListEnemy();
  }
  // Returns the active bolts in list order; the caller pairs bolt i with enemy i + 1 by that
  // order.
  std::vector<GameObject*> Bolts() {
    std::vector<GameObject*> out;
    for (auto& r : gun->ListEFBL)
      if (r && r->activeSelf()) out.push_back(r.get());
    return out;
  }
};

TEST_F(ChainWorld, LightningJumpsToNeighboursButNotToTheStruckEnemy) {
  struct Case {
    int enemies;
    int bolts;
  };
  // The count is the number of neighbours, capped at 4: 6 enemies leave 5 neighbours and 8 leave
  // 7, yet both give 4 bolts.
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{6, 4}, Case{8, 4}}) {
    // Arrange appends to this list, and the old pointers refer to objects of the world dropped
    // next, so it is emptied first.
    enemies.clear();
    world.reset();
    Arrange(c.enemies);
    // All enemies are gathered, even 8 of them with the last 4.2 away, so the limit of 4 applies
    // to the bolts and not to this list.
    ASSERT_EQ(bullet->arrEnemy.size(), static_cast<std::size_t>(c.enemies));
    GameObject& struck = *enemies[0];  // nearest, so first in the list
    bullet->AddEfectBullet(struck);
    auto bolts = Bolts();
    ASSERT_EQ(static_cast<int>(bolts.size()), c.bolts) << c.enemies;
    for (std::size_t i = 0; i < bolts.size(); ++i) {
      GameObject* next = enemies[i + 1];
      // A bolt hangs on the struck enemy and points at the neighbour, while its damage area sits
      // on the neighbour.
      EXPECT_TRUE(bolts[i]->transform().IsChildOf(struck.transform()));
      EXPECT_EQ(bolts[i]->GetComponent<LightningLine>()->target.get(), next);
      auto* area = bolts[i]->GetComponentInChildren<TakeDamageKnight>();
      ASSERT_NE(area, nullptr);
      EXPECT_EQ(area->Damage, 77);
      EXPECT_EQ(area->isCrit, 1);
      EXPECT_EQ(area->transform().position(), next->transform().position());
    }
    int effectsOnNeighbours = 0;
    for (auto& h : gun->ListHit)
      for (std::size_t i = 1; i < enemies.size(); ++i)
        if (h && h->activeSelf() && h->transform().parent() == &enemies[i]->transform())
          ++effectsOnNeighbours;
    EXPECT_EQ(effectsOnNeighbours, c.bolts) << c.enemies;
  }
}

TEST_F(ChainWorld, ANeighbourKilledBeforeTheHitIsSkippedAndTheAreasHurtTheRest) {
  Arrange(4);
  // Destroyed after the bullet gathered its list, so the hit has to cope with an entry whose enemy
  // is gone. Of three neighbours two remain, hence two bolts.
  world->Destroy(*enemies[2]);
  bullet->AddEfectBullet(*enemies[0]);
  EXPECT_EQ(Bolts().size(), 2u);
  Step(2);
  // Each area hurts whatever it touches when armed; these stand close, so both are hit.
  EXPECT_GE(enemies[1]->GetComponent<DummyEnemy>()->areaHits, 1);
  EXPECT_GE(enemies[3]->GetComponent<DummyEnemy>()->areaHits, 1);
  // The struck enemy dies while its bolts stick to it: they go with it, and the gun's list
  // drops them.
  world->Destroy(*enemies[0]);
  Step();
  // The bolt is requested before the list is inspected, as dead entries leave the list when the
  // gun looks for a free object.
  EXPECT_NE(gun->getEFBL(), nullptr);
  EXPECT_TRUE(std::all_of(gun->ListEFBL.begin(), gun->ListEFBL.end(),
                          [](auto& r) { return static_cast<bool>(r); }));
}

TEST_F(Guns, ExplosionArmsItsAreaWithFourFifthsOfTheBulletDamage) {
  Build();
  auto& a = Dummy({0, 0, 10});
  auto& b = Dummy({1.5f, 0, 10});
  Play();
  Guncontrol& gun = Use(*hero, typeGun::Boom);
  GameObject* go = gun.getBulletGun();
  auto* bl = go->GetComponent<BulletPlayer>();
  bl->SetGunParent(&gun);
  bl->Damage = 101;
  bl->isCrit = 2;
  bl->AddEfectBullet(a);
  ASSERT_EQ(ActiveCount(gun.ListEFBL), 1);
  auto* area = gun.ListEFBL[0]->GetComponentInChildren<TakeDamageKnight>();
  // Four fifths of 101 is 80.8, cut to 80; the crit state is passed on unchanged.
  EXPECT_EQ(area->Damage, 80);
  EXPECT_EQ(area->isCrit, 2);
  EXPECT_TRUE(gun.ListEFBL[0]->transform().IsChildOf(a.transform()));
  Step(2);
  EXPECT_EQ(a.GetComponent<DummyEnemy>()->areaHits, 1);
  // The second dummy stands 1.5 from the first, inside the explosion radius of 3 set up for this
  // gun.
  EXPECT_EQ(b.GetComponent<DummyEnemy>()->areaHits, 1);
}

TEST_F(Guns, HealBulletHealsFivePercentOfPlainDamageOnEveryEnemyItTouches) {
  Build();
  auto& tg = Dummy({0, 0, 6});
  Play();
  Guncontrol& gun = Use(*hero, typeGun::Heal);
  hero->isControl = false;  // only the shots fired here
  hero->dataPlayer.Damage = 100;
  hero->OneHit = false;
  hero->Health = hero->MaxHealth;
  gun.Shoot(&tg);
  StepFor(1.0f);
  EXPECT_EQ(tg.GetComponent<DummyEnemy>()->hits, 1);
  EXPECT_EQ(hero->Health, hero->MaxHealth);  // at full health nothing changes ...
  bool shown = false;
  for (auto& t : pools->getPool(PoolType::txtHit)->gameObjects)
    shown = shown || t->GetComponent<txtHit>()->txtvl->text == "5";
  EXPECT_TRUE(shown);  // ... but the heal still shows
  hero->Health = 10;
  gun.Shoot(&tg);
  StepFor(1.0f);
  // 5% of 100 is 5, so one bullet passing one enemy takes health from 10 to 15; a second heal by
  // the same bullet would show as 20.
  EXPECT_EQ(hero->Health, 15);
}

TEST_F(Guns, BulletHidesOnItsLastHitWithItsEffectOnTheEnemyAndAtOnceOnAnObstacle) {
  Build();
  auto& tg = Dummy({0, 0, 6});
  Play();
  Guncontrol& gun = Use(*hero, typeGun::Hand);
  hero->isControl = false;  // only the shots fired here
  gun.Shoot(&tg);
  GameObject& bullet = *gun.ListBL[0];
  GameObject& effect = *bullet.GetComponent<BulletPlayer>()->efHit;
  // Steps frame by frame and stops at the first hit, at most one second on, so the effect is
  // checked while it is still showing.
  for (int f = 0; f < 64 && tg.GetComponent<DummyEnemy>()->hits == 0; ++f) Step();
  EXPECT_FALSE(bullet.activeSelf());
  EXPECT_TRUE(effect.transform().IsChildOf(tg.transform()));
  EXPECT_TRUE(effect.activeSelf());
  StepFor(1.0f);
  EXPECT_EQ(tg.GetComponent<DummyEnemy>()->hits, 1);

  // The wall stands at z 3, between the hero and the dummy at z 6. The hit count must stay at 1
  // and no bullet may remain active.
  Wall({0, 0, 3}, {4, 4, 0.5f});
  gun.Shoot(&tg);
  StepFor(1.0f);
  EXPECT_EQ(tg.GetComponent<DummyEnemy>()->hits, 1);
  EXPECT_EQ(ActiveCount(gun.ListBL), 0);
}

TEST_F(Guns, EveryGunTypeHitsDummyTargetsThroughTheHerosAttackCycle) {
  for (int t = 0; t < EnumCount<typeGun>(); ++t) {
    typeGun type = static_cast<typeGun>(t);
    world.reset();
    Build();
    auto& a = Dummy({0, 0, 6});
    auto& b = Dummy({1.2f, 0, 6.5f});
    Play();
    Use(*hero, type);
    // Nothing is fired by hand here: the hero, in control since Play, shoots on its own for 4 s,
    // and two hits or more show that the attack repeats.
    StepFor(4.0f);
    auto* da = a.GetComponent<DummyEnemy>();
    auto* db = b.GetComponent<DummyEnemy>();
    const char* name = EnumName(type).data();
    EXPECT_GE(da->hits, 2) << name;
    // The second dummy is 1.3 from the first. Electric and Boom reach it through their damage
    // areas; the other types must create no area at all.
    if (type == typeGun::Electric || type == typeGun::Boom) {
      EXPECT_GE(db->areaHits, 1) << name;
    } else {
      EXPECT_EQ(db->areaHits, 0) << name;
    }
  }
}

TEST_F(Guns, EnemyProjectileImpactLeavesItsEndEffectOnTheBodyAndGoesBackToItsPool) {
  Build();
  // Both pools are added before the first frame and share one template, a trigger collider with a
  // BulletPlayer.
  for (PoolType t : {PoolType::HitE, PoolType::BulletE}) {
    MPool p;
    p.type = t;
    p.prefabs = {"Pooled", true, [](GameObject& root, engine::World&) {
                   root.AddComponent<engine::Collider>().isTrigger = true;
                   root.AddComponent<BulletPlayer>();
                 }};
    pools->pools.push_back(p);
  }
  Play();
  GameObject* shot = pools->Spawn(PoolType::BulletE);
  auto* bl = shot->GetComponent<BulletPlayer>();
  for (float y : {0.0f, -3.0f}) {
    // Explosion hides the shot, so it is activated again for the second pass.
    shot->SetActive(true);
    hero->transform().set_position({4, y, 0});
    bl->Explosion(hero->gameObject(), PoolType::BulletE);
    EXPECT_FALSE(shot->activeSelf());
    auto& ends = pools->getPool(PoolType::HitE)->gameObjects;
    ASSERT_FALSE(ends.empty());
    GameObject& end = *ends.back();
    EXPECT_TRUE(end.transform().IsChildOf(hero->transform()));
    float h = hero->Col->bounds().extents.y;
    // The effect sits half the collider's height above the hero's position but never below 0. At y
    // -3 the sum is negative for any half height under 3, and the result is 0.
    EXPECT_NEAR(end.transform().position().y, std::max(y + h, 0.0f), 1e-4f) << y;
    EXPECT_NEAR(end.transform().position().x, 4, 1e-4f);
  }
}

}  // namespace
