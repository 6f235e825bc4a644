#pragma once
// Boss templates and the skill library's object templates.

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

// One skill slot: the skill and its numbers (which ones a skill reads depends on it).
struct BossSlot {
  TypeSkillBoss skill = TypeSkillBoss::ShootSpear;
  int count = 0;
  int damage = 0;
  int angle = 0;
  engine::ClipRef sfx;
};

// One boss type's template values.
struct BossTemplate {
  TypeBoss type = TypeBoss::BossScorpion;
  int HealthDefault = 0;
  float RankCheck = 30;
  float rangeAttack = 8;
  float timeDelayAttack = 1.5f;
  std::array<float, 3> timeSkill{1, 6, 5};
  float limitRange = 20;
  float timerandomPos = 3;
  bool canMove = true;
  bool isDelayDie = true;
  bool isDefense = false;
  bool LockSkill = true;
  int idIMBL = 5;
  engine::Color ColorEF{1, 1, 1, 1};
  std::array<BossSlot, 3> slots{};
  float agentSpeed = 3;
  float agentRadius = 0.5f;  // the walker's clearance
  // The capsule (standing on the unit's feet) and the health bar's height.
  float colliderRadius = 1, colliderHeight = 3;
  float healthBarY = 3.4f;
  // The model's parts, built under "Model"; a plain capsule when empty.
  Visual model;
  // The data's rig (states 0-5; PlaySkillN and SkillDone on the slots).
  std::shared_ptr<const engine::AnimController> rig;
};

// The template values of a boss of the data (its rig, model and sounds looked up there).
BossTemplate BossTemplateFrom(const ContentSet& content, const BossData& b);

// The template of one boss type: the unit, its rig with the slots' cast and end events,
// its health bar, aim marker and the pet hitbox child tagged BossEnemy.
engine::Prefab BossPrefab(const BossTemplate& t);

// The skill library, as a scene object under parent; its object templates come from the data
// (FillSkillLibrary).
engine::GameObject& BuildSkillLibrary(engine::World& w, engine::GameObject* parent);

}  // namespace grimward
