#pragma once
// An enemy: a pooled unit that searches for the hero with a growing sphere, walks to it on
// the navigation mesh or wanders near its home point, attacks on its animation's events,
// takes hits, and on death pays its rewards and detaches from the wave director.

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/foundation/GameTypes.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hud/UIHealth.h"

enum class typeEnemy : std::int32_t { Melee = 0, Ranger = 1 };

class EnemyControl : public engine::Component {
 public:
  // Template values.
  typeEnemy typeE = typeEnemy::Melee;
  PoolType poolBL = PoolType::BulletE;
  TypeBLMove typeBLMove = TypeBLMove::Machine;
  float speedBL = 10;
  int HealthDefault = 0;
  int DamageDefault = 20;
  float RankCheck = 30;
  float rangeAttack = 8;
  float timeDelayAttack = 1.5f;
  float limitRange = 40;
  float timerandomPos = 3;
  bool canMove = true;
  bool isDelayDie = true;
  int idIMBL = 0;
  engine::LayerMask layerCheckEnemy = 0;
  engine::Ref<engine::MeshRenderer> MeshEnemy;
  engine::Ref<engine::Animator> Anim;
  engine::Ref<engine::GameObject> Body;
  engine::Ref<engine::GameObject> PosBullet;
  engine::Ref<UIHealth> UIHealthCOntrol;
  engine::Ref<engine::Collider> Col;
  engine::Ref<engine::NavAgent> navMesh;
  engine::Ref<engine::GameObject> Container;

  // State.
  int LevelEnemy = 0;
  int MaxHealth = 0;
  int Health = 0;
  int Damage = 0;
  float timeStun = 0;
  engine::MaterialRef newMater;
  engine::MaterialRef DefaultMater;
  float timeFire = 0;
  bool isHitGold = false;
  float runtimeRecovery = 15;
  engine::Ref<engine::GameObject> targetAttack;
  bool isCollTarget = false;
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

  // A new life at the given level.
  void SetInforHeroes(int _Level);
  // A hit; ignored once dying, so two hits in one step pay the kill once.
  void GetHit(int _getdamage, int _isCrit);
  void GetSkillStun(float _time, engine::MaterialRef _m);
  void GetSkillFire(float _time, const engine::MaterialRef& _m);
  void GetSkillGold() { isHitGold = true; }
  // Animation events.
  void Attack();
  void AttackDone();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void SetAnim(int state);
  void SetDestination(engine::Vec3 p);
  void CheckMovetoTarget();
  void RandomAttack();
  void RotateWithVector(engine::Vec3 v);
  void RandomPos();
  void RefreshHealthBar();
  void ShowHitText(int d, int crit);
  void CHeckDie();
  void Die();

  engine::Vec3 givenDestination_{};
  bool hasGivenDestination_ = false;
};

// On the animated child: forwards the attack events to the unit.
class AnimationEnemy : public engine::Component {
 public:
  engine::Ref<EnemyControl> parent;

 protected:
  bool OnMessage(std::string_view message) override;
};
