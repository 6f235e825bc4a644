#pragma once
// A headless fight ground for the hero: pools for hit texts and effects, the hero with its
// guns, a joystick, dummy targets on the enemy layer and walls.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/CombatHud.h"
#include "content/EnemyAssembly.h"
#include "content/HeroAssembly.h"
#include "content/TemplateBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/services/SettingsStore.h"
#include "game/enemies/Traps.h"
#include "game/foundation/AutoHide.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/BulletPlayer.h"
#include "game/hero/PlayerControl.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIHealth.h"
#include "game/hud/txtHit.h"
#include "tests/TestData.h"

inline constexpr float kHeroDt = 1.0f / 64.0f;

// Stands in for an enemy: takes hero bullets and damage areas as an enemy does.
class DummyEnemy : public engine::Component {
 public:
  int hits = 0;  // bullets taken
  int areaHits = 0;
  std::vector<int> damages;
  std::vector<int> crits;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    engine::GameObject& o = other.gameObject();
    if (o.CompareTag(KeySave::BulletKnight)) {
      auto* b = o.GetComponent<BulletPlayer>();
      if (!b || !b->ChecktakeDamage()) return;
      ++hits;
      damages.push_back(b->Damage);
      crits.push_back(b->isCrit);
      b->TakeDamageDone(gameObject());
      b->AddEfectBullet(gameObject());
    } else if (o.CompareTag(KeySave::DamageKnight)) {
      auto* a = o.GetComponent<TakeDamageKnight>();
      if (!a) return;
      ++areaHits;
      damages.push_back(a->Damage);
      crits.push_back(a->isCrit);
    }
  }
};

// A seed whose first draws of integers 0..99 are `rolls`.
inline std::uint32_t SeedForRolls(std::vector<int> rolls) {
  for (std::uint32_t seed = 1;; ++seed) {
    engine::Random r(seed);
    bool ok = true;
    for (int want : rolls)
      if (r.Range(0, 100) != want) {
        ok = false;
        break;
      }
    if (ok) return seed;
  }
}

struct HeroFixture : ::testing::Test {
  engine::MemorySettingsStore store;
  std::unique_ptr<engine::World> world;
  grimward::HeroSetup setup;
  PlayerControl* hero = nullptr;
  Joystick* joy = nullptr;
  PoolSpawn* pools = nullptr;

  HeroFixture() {
    setup.heroes[0].base = {10, 100, 150, 5, 0, 0, 0, 0};
    setup.guns = FiveGuns();
    setup.rig = grimward::BuildAnimController(*test_data::Content()->Rig("hero"));
  }
  // One gun per type, each with the default values; the extra effects with their lifetimes
  // and areas (a lightning bolt and an explosion).
  static std::vector<grimward::HeroGunSetup> FiveGuns() {
    std::vector<grimward::HeroGunSetup> guns;
    for (int i = 0; i < EnumCount<typeGun>(); ++i) {
      grimward::HeroGunSetup g;
      g.type = static_cast<typeGun>(i);
      if (g.type == typeGun::Electric) {
        g.extraLife = 0.35f;
        g.extraRadius = 1.0f;
      } else if (g.type == typeGun::Boom) {
        g.extraLife = 0.6f;
        g.extraRadius = 3.0f;
      }
      guns.push_back(g);
    }
    return guns;
  }

  // Builds the scene; nothing has started yet.
  void Build() {
    engine::Services s;
    s.store = &store;
    world = std::make_unique<engine::World>(s, 7);
    auto& poolRoot = world->CreateEmpty("Pools");
    pools = &poolRoot.AddComponent<PoolSpawn>();
    MPool text;
    text.type = PoolType::txtHit;
    text.prefabs = grimward::HitTextPrefab();
    pools->pools.push_back(text);
    hero = &grimward::BuildHero(*world, setup);
    joy = &world->CreateEmpty("Joystick").AddComponent<Joystick>();
    hero->Joy = engine::RefTo(*joy);
  }
  // Builds, runs the first frame and gives the hero control.
  void Play() {
    if (!world) Build();
    Step();
    hero->isControl = true;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kHeroDt);
  }
  void StepFor(float seconds) { Step(static_cast<int>(seconds / kHeroDt + 0.5f)); }
  void EndImmortality() {
    hero->timeImmortal = 0;
    Step();
  }
  // Forces the next draws of integers 0..99 of the world's random source.
  void ForceRolls(std::vector<int> rolls) { world->random().InitState(SeedForRolls(rolls)); }

  engine::GameObject& Dummy(engine::Vec3 at, const char* tag = KeySave::Enemy) {
    auto& go = world->CreateEmpty("Dummy");
    go.tag = tag;
    go.layer = LayerIndex(GameLayer::Enemy);
    go.transform().set_position(at);
    auto& col = go.AddComponent<engine::Collider>();
    col.shape = engine::Collider::Shape::Capsule;
    col.radius = 0.5f;
    col.height = 2.0f;
    col.center = {0, 1.0f, 0};
    col.isTrigger = true;
    go.AddComponent<DummyEnemy>();
    return go;
  }
  engine::GameObject& Wall(engine::Vec3 centre, engine::Vec3 size) {
    auto& go = world->CreateEmpty("Wall");
    go.tag = KeySave::Defense;
    go.layer = LayerIndex(GameLayer::Wall);
    go.transform().set_position(centre);
    auto& col = go.AddComponent<engine::Collider>();
    col.shape = engine::Collider::Shape::Box;
    col.size = size;
    return go;
  }
  void Hold(engine::Vec2 v) {
    joy->isHolding = true;
    joy->JoyValue = v;
  }
  void Release() { joy->isHolding = false; }
  engine::Vec3 HeroPos() const { return hero->transform().position(); }
};
