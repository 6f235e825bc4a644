#pragma once
// Enemies and bosses of the shipped templates in the home scene, beside a stand-in hero.

#include <vector>

#include "FightFixture.h"
#include "content/EnemyAssembly.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/ItemBonues.h"
#include "game/enemies/Traps.h"
#include "game/foundation/KeySave.h"

struct UnitScene : FightFixture {
  engine::GameObject* hero = nullptr;

  void SetUp() override {
    FightFixture::SetUp();
    Boot();
  }
  // A hero-layer sphere the units search for (the last one made is `hero`).
  engine::GameObject& Hero(engine::Vec3 at, float radius = 0.5f) {
    engine::GameObject& h = world->CreateEmpty("HeroDummy");
    h.tag = KeySave::Player;
    h.layer = LayerIndex(GameLayer::Hero);
    auto& c = h.AddComponent<engine::Collider>();
    c.shape = engine::Collider::Shape::Sphere;
    c.radius = radius;
    h.transform().set_position(at);
    hero = &h;
    return h;
  }
  // An enemy taken from its pool, placed under the director and given a level; its first
  // frame has run.
  EnemyControl& Spawn(TypeEnemy type, engine::Vec3 at, int level = 0) {
    engine::GameObject* go = PoolSpawn::Instance()->Spawn(PoolOf(type));
    go->transform().SetParent(&Director().transform());
    go->transform().set_position(at);
    auto* e = go->GetComponent<EnemyControl>();
    e->SetInforHeroes(level);
    Step();
    return *e;
  }
  // A boss taken from its pool, given a level (a new life puts it at its home point), placed
  // under the director; its first frame has run.
  BossControl& Spawn(TypeBoss type, engine::Vec3 at, int level = 0) {
    engine::GameObject* go = PoolSpawn::Instance()->Spawn(PoolOf(type));
    EXPECT_NE(go, nullptr);
    auto* b = go->GetComponent<BossControl>();
    b->SetInforHeroes(level);
    go->transform().SetParent(&Director().transform());
    go->transform().set_position(at);
    Step();
    return *b;
  }
  // Kills the unit (an enemy or a boss) and steps until its pool has it back, for at most
  // `seconds` of game time.
  template <class Unit>
  void Kill(Unit& u, float seconds) {
    u.GetHit(10000000, 0);
    ASSERT_TRUE(StepUntil([&] { return !u.gameObject().activeSelf(); }, seconds));
  }
  // A hero damage area (an explosion of radius 3), armed at `at` with the given damage.
  TakeDamageKnight& HeroArea(engine::Vec3 at, int damage, int crit = 0) {
    engine::GameObject& go = world->CreateEmpty("Explosion");
    go.tag = KeySave::DamageKnight;
    go.layer = LayerIndex(GameLayer::HeroShot);
    auto& col = go.AddComponent<engine::Collider>();
    col.radius = 3;
    col.isTrigger = true;
    auto& area = go.AddComponent<TakeDamageKnight>();
    area.SetInforTakeDamage(at, damage, 1, crit);
    return area;
  }
  int Anim(const enemies::UnitBase& u) { return u.Anim->GetInteger("StatusAnim"); }
  int ActivePickups() {
    int n = 0;
    for (auto* go : world->roots())
      if (go->activeSelf() && go->GetComponent<ItemBonues>()) ++n;
    return n;
  }
  std::vector<BulletEnemy*> LiveBullets() {
    std::vector<BulletEnemy*> out;
    for (auto& r : PoolSpawn::Instance()->getPool(PoolType::BulletE)->gameObjects)
      if (engine::GameObject* g = r.get(); g && g->activeSelf())
        out.push_back(g->GetComponent<BulletEnemy>());
    return out;
  }
};
