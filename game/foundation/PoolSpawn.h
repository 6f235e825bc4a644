#pragma once
// Object pools: short-lived objects are deactivated when done and handed out again.

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "game/foundation/GameTypes.h"

enum class PoolType : std::int32_t {
  BulletE = 0,
  HitE = 1,
  FlashE = 2,
  EfEnemyDie = 3,
  txtHit = 4,
  ItemBonues = 5,
  DamageE = 6,
  BossScorpion = 7,
  BossSnake = 8,
  BossSunflora = 9,
  BossWindMage = 10,
  BossWolf = 11,
  BossWorm = 12,
  BossWraith = 13,
  EnemyIcicle = 14,
  EnemyPlantChewer = 15,
  EnemyScorpling = 16,
  EnemySnake = 17,
  EnemySpike = 18,
  EnemySunflowerFairy = 19,
  EnemyWind = 20,
  EnemyWolf = 21,
  EnemyWorm = 22,
  EFSpawn = 23,
};

// Pool keys by member name, for data files.
template <>
struct EnumNames<PoolType> {
  static constexpr std::array<std::string_view, 24> names{
      "BulletE",          "HitE",           "FlashE",       "EfEnemyDie", "txtHit",
      "ItemBonues",       "DamageE",        "BossScorpion", "BossSnake",  "BossSunflora",
      "BossWindMage",     "BossWolf",       "BossWorm",     "BossWraith", "EnemyIcicle",
      "EnemyPlantChewer", "EnemyScorpling", "EnemySnake",   "EnemySpike", "EnemySunflowerFairy",
      "EnemyWind",        "EnemyWolf",      "EnemyWorm",    "EFSpawn"};
};

// Each unit type's pool: the enemy pools follow TypeEnemy's order from EnemyIcicle and the
// boss pools TypeBoss's from BossScorpion.
inline constexpr int kFirstEnemyPool = static_cast<int>(PoolType::EnemyIcicle);
inline constexpr int kFirstBossPool = static_cast<int>(PoolType::BossScorpion);
constexpr PoolType PoolOf(TypeEnemy t) {
  return static_cast<PoolType>(kFirstEnemyPool + static_cast<int>(t));
}
constexpr PoolType PoolOf(TypeBoss t) {
  return static_cast<PoolType>(kFirstBossPool + static_cast<int>(t));
}
static_assert(PoolOf(TypeEnemy::EnemyWorm) == PoolType::EnemyWorm);
static_assert(PoolOf(TypeBoss::BossWraith) == PoolType::BossWraith);

// One pool: grows on demand from its template and never shrinks.
class MPool {
 public:
  PoolType type = PoolType::BulletE;
  engine::Prefab prefabs;
  std::vector<engine::Ref<engine::GameObject>> gameObjects;

  // A free object activated, or a new one made from the template (active as the template is).
  engine::GameObject* Spawn();
  void DeSpawn(engine::GameObject& g) { g.SetActive(false); }
  // The first free object, i.e. one that is not active in the hierarchy; null when none.
  engine::GameObject* getActiveGameObject() const;
};

// The scene's pool registry (last one created wins).
class PoolSpawn : public engine::Component {
 public:
  std::vector<MPool> pools;

  static PoolSpawn* Instance();

  // Null and the error "Pool not exist!" logged when the scene has no pool of that type.
  engine::GameObject* Spawn(PoolType type);
  // Deactivates g; the type only has to name an existing pool.
  void DeSpawn(PoolType type, engine::GameObject& g);
  MPool* getPool(PoolType type);

 protected:
  void Awake() override;
};

// Convenience forms on any component.
namespace PoolSpawnExtension {
engine::GameObject* Spawn(engine::Component& c, PoolType type, engine::Vec3 startpos);
void DeSpawn(engine::Component& c, PoolType type);
}  // namespace PoolSpawnExtension
