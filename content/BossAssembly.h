#pragma once
// Boss kinds and the skill library's object templates.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/data/ContentData.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/foundation/GameTypes.h"

namespace grimward {

// One boss type as the scene builds it: its data record as loaded, and what the record names
// by id (its model, rig and the slots' sounds) looked up once for every unit of the type.
struct BossKind {
  BossData data;
  // The model's parts, built under "Model"; a plain capsule when empty.
  Visual model;
  // The data's rig (states 0-5; PlaySkillN and SkillDone on the slots).
  std::shared_ptr<const engine::AnimController> rig;
  std::array<engine::ClipRef, 3> sfx;  // each slot's cast sound, empty when it has none
};

// One boss type: its data record with its model, rig and sounds looked up.
BossKind BossKindFrom(const ContentSet& content, const BossData& b);

// The template of one boss type: the unit, its rig with the slots' cast and end events,
// its health bar, aim marker and the pet hitbox child tagged BossEnemy.
engine::Prefab BossPrefab(const BossKind& k);

// The skill library, as a scene object under parent; its object templates come from the data
// (FillSkillLibrary).
engine::GameObject& BuildSkillLibrary(engine::World& w, engine::GameObject* parent);

}  // namespace grimward
