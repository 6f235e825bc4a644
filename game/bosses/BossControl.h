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
#include "game/foundation/GameTypes.h"
#include "game/hud/UIHealth.h"

class BaseBoos : public engine::Component {
 public:
  // Template values.
  int HealthDefault = 0;
  float RankCheck = 30;
  float rangeAttack = 8;
  float timeDelayAttack = 1.5f;
  float timeSkill1 = 1, timeSkill2 = 6, timeSkill3 = 5;
  float limitRange = 20;
  float timerandomPos = 3;
  bool canMove = true;
  bool isDelayDie = true;
  bool isDefense = false;
  bool LockSkill = true;
  int idIMBL = 0;
  engine::LayerMask layerCheckEnemy = 0;
  engine::Ref<engine::MeshRenderer> MeshEnemy;
  engine::Ref<engine::Animator> Anim;
  engine::Ref<engine::GameObject> Body;
  engine::Ref<engine::GameObject> PosBullet;
  engine::Ref<UIHealth> UIHealthCOntrol;
  engine::Ref<engine::GameObject> txtTimeRevice;
  engine::Ref<engine::Collider> Col;
  engine::Ref<engine::NavAgent> navMesh;
  engine::Ref<engine::GameObject> Container;
  engine::Ref<engine::GameObject> oldTarget;
  engine::ClipRef Aud_Skill1, Aud_Skill2, Aud_Skill3;

  // State.
  int LevelEnemy = 0;
  int MaxHealth = 0;
  int Health = 0;
  float timeStun = 0;
  engine::MaterialRef newMater;
  engine::MaterialRef DefaultMater;
  float timeFire = 0;
  bool isHitGold = false;
  float runtimeRecovery = 15;
  float timerecheckattack = 10;
  engine::Ref<engine::GameObject> targetAttack;
  std::vector<engine::Ref<engine::Collider>> arrEnemy;
  float sizeCheckEnemy = 0;
  bool isMOve = false;
  bool isAttack = false;
  bool attackDone = true;
  float DelayAttack = 0;
  int oldAnim = 0;
  engine::Vec3 targetMove{};
  engine::Vec3 DefaultPos{};
  engine::Vec3 randomPos{};
  float checktimerandomPos = 0;
  bool isDie = false;
  // The slot drawn by the last cast start (1-3), 0 before the first.
  int lastSlot = 0;

  void SetInforHeroes(int _Level);
  // A hit; ignored once dying, so two hits in one step start one removal.
  void GetHit(int _getdamage, int _isCrit);
  void GetSkillStun(float _time, engine::MaterialRef _m);
  void GetSkillFire(float _time, const engine::MaterialRef& _m);
  void GetSkillGold() { isHitGold = true; }
  void AttackDone();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SetAnim(int state);
  float SlotPause(int slot) const;

 private:
  void SetDestination(engine::Vec3 p);
  void CheckMovetoTarget();
  void RandomAttack();
  void RotateWithVector(engine::Vec3 v);
  void RandomPos();
  void RefreshHealthBar();
  void CHeckDie();
  void Die();
};

class BossControl : public BaseBoos {
 public:
  TypeSkillBoss typeSk1 = TypeSkillBoss::ShootSpear;
  TypeSkillBoss typeSk2 = TypeSkillBoss::Punch;
  TypeSkillBoss typeSk3 = TypeSkillBoss::Tornado;
  // x = count, y = damage, z = fan angle in degrees.
  std::array<int, 3> vtSkill1{}, vtSkill2{}, vtSkill3{};
  engine::Color ColorEF{1, 1, 1, 1};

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
