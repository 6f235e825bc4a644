#pragma once
// The fight's enemy side of the scene: the wave director with its turn panel, the enemy
// house, the enemy templates and their pools, and the pickups' pool. The effect and hit-text
// pools come with the home scene.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/BossAssembly.h"
#include "content/data/ContentData.h"
#include "engine/core/World.h"
#include "engine/render/Components.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/WaveTables.h"
#include "game/foundation/PoolSpawn.h"

namespace grimward {

// One enemy type as the scene builds it: its data record as loaded, and what the record names
// by id (its model and rig) looked up once for every unit of the type.
struct EnemyKind {
  EnemyData data;
  // The model's parts, built under "Model"; a plain capsule when empty.
  Visual model;
  // The data's rig (states 0-3; Attack and AttackDone on the attack).
  std::shared_ptr<const engine::AnimController> rig;
};

struct FightContent {
  std::vector<ListTurninMap> maps;
  std::vector<EnemyKind> enemies;
  std::vector<BossKind> bosses;
  engine::Vec3 house{0, 0, 95};
};

// Adds the unit's controller to a unit's root: an EnemyControl or a kind of it.
using EnemyMaker = std::function<EnemyControl&(engine::GameObject& root)>;
// Builds an enemy unit of kind k on root (body, controller, rig, health bar), its values
// straight from the data record.
EnemyControl& BuildEnemyUnit(engine::GameObject& root, engine::World& w, const EnemyKind& k,
                             const EnemyMaker& make);
// The template of one enemy type.
engine::Prefab EnemyPrefab(const EnemyKind& k);

// Adds the pools of the fight to pools, the director and the house under parent (or as
// roots), and the turn panel's widgets into wavePanel.
void BuildEnemySide(engine::World& w, engine::GameObject* parent, PoolSpawn& pools,
                    engine::GameObject& wavePanel, const FightContent& content);

// The enemy side's components on pooled templates of the data: the projectile (its speed,
// turning, end effect, own pool and looks from the template) and the damage area.
void AddBulletEnemyParts(engine::GameObject& root, engine::World& w, const TemplateData& t);
void AddDamageEnemyParts(engine::GameObject& root, engine::World& w, const TemplateData& t);

}  // namespace grimward
