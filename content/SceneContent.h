#pragma once
// The loaded content put to work in the scene: the enemy side's tables from the data, the
// pools of pools.json that no builder has made yet, and the world layout.

#include <functional>
#include <map>
#include <memory>

#include "content/EnemyAssembly.h"
#include "content/HeroAssembly.h"
#include "content/TemplateBuilder.h"
#include "content/WorldLayout.h"
#include "content/data/ContentData.h"
#include "game/bosses/SkillEnemy.h"

namespace grimward {

// The wave tables, enemy kinds and house position of the data, in the shape the enemy
// side's builder reads.
FightContent FightContentFrom(const ContentSet& content);
// One enemy type: its data record with its model and rig looked up.
EnemyKind EnemyKindFrom(const ContentSet& content, const EnemyData& e);

// The hero's roster, guns, rig and start of the data, in the shape the hero builder reads.
HeroSetup HeroSetupFrom(const ContentSet& content);
// The same with the data's templates for the hero models and every gun's objects (the set is
// kept alive by the templates).
HeroSetup HeroSetupFrom(const ContentSet& content, const std::shared_ptr<const ContentSet>& shared);

// Adds a kind's own components to every pooled object built from a template of that kind.
using KindBuilders = std::map<TemplateKind, TemplateExtra>;

// Adds a pool for every pools.json entry whose type has no pool yet, built from its template
// (the first pool of a type is the one used, so pools made by unit builders stay in charge).
void AddContentPools(PoolSpawn& pools, std::shared_ptr<const ContentSet> content,
                     const KindBuilders& kinds = {});

// Gives the skill library its object templates from templates.json (the fixed ids of
// kSkillTemplates), each with its kind's components.
void FillSkillLibrary(SkillEnemy& lib, std::shared_ptr<const ContentSet> content);

}  // namespace grimward
