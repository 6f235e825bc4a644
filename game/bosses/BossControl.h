#pragma once
// A boss: a pooled unit like an enemy, but with three skill slots instead of one attack.
// BaseBoos moves, targets, takes hits and dies; BossControl adds the slots, the cast on the
// animation's events and the frame loop. AnimationBoss forwards those events.

#include <array>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/bosses/BossRules.h"
#include "game/enemies/UnitParts.h"
#include "game/foundation/GameTypes.h"
#include "game/hud/UIHealth.h"

class BaseBoos : public enemies::UnitBase {
 public:
  // Template values, from the data record (as UnitBase's).
  float timeSkill1 = 0, timeSkill2 = 0, timeSkill3 = 0;
  float limitRange = 0;
  bool isDefense = false;
  bool LockSkill = false;
  engine::Ref<engine::GameObject> txtTimeRevice;
  engine::Ref<engine::GameObject> oldTarget;
  engine::ClipRef Aud_Skill1, Aud_Skill2, Aud_Skill3;

  // State.
  float timerecheckattack = bosses::kAttackFailsafe;
  // The slot drawn by the last cast start (1-3), 0 before the first.
  int lastSlot = 0;

  void SetInforHeroes(int _Level);
  // A hit; ignored once dying, so two hits in one step start one removal.
  void GetHit(int _getdamage, int _isCrit);
  void AttackDone();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  float SlotPause(int slot) const;
  // The way the boss faces: its Body turns to the target while the root turns only as it
  // walks, so blows and beams are aimed by the Body (the root without one).
  engine::Vec3 FacingAngles() const;

 private:
  void SetDestination(engine::Vec3 p) override;
  bool PastLeash(engine::Vec3 target) const override;
  bool InReach(engine::Vec3 target) const override;
  void OnLetGo() override;
  engine::Vec3 WanderOffset(engine::Random& rng) const override;
  void RandomAttack() override;
  void CheckMovetoTarget();
  void RefreshHealthBar();
  void Die() override;
};

class BossControl : public BaseBoos {
 public:
  // The slots, from the data record: x = count, y = damage, z = fan angle in degrees.
  TypeSkillBoss typeSk1 = TypeSkillBoss::ShootSpear;
  TypeSkillBoss typeSk2 = TypeSkillBoss::ShootSpear;
  TypeSkillBoss typeSk3 = TypeSkillBoss::ShootSpear;
  std::array<int, 3> vtSkill1{}, vtSkill2{}, vtSkill3{};
  engine::Color ColorEF = engine::Color::white();

  // Damage each skill type armed, by TypeSkillBoss value, summed over casts (for the fight
  // report): one damage per projectile, area or marker put out.
  std::array<long long, 8> damageCast{};

  void Skill1();
  void Skill2();
  void Skill3();
  void UsedSkill(TypeSkillBoss _type, const std::array<int, 3>& _vtSk);

 protected:
  bool OnMessage(std::string_view message) override;
};

// On the animated child: turns the slots' animation events into messages to the boss.
class AnimationBoss : public engine::Component {
 public:
  engine::Ref<engine::GameObject> parent;

  void PlaySkill1();
  void PlaySkill2();
  void PlaySkill3();
  void SkillDone();

 protected:
  bool OnMessage(std::string_view message) override;
};
