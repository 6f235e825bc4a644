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
#include "game/enemies/UnitParts.h"
#include "game/foundation/GameTypes.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hud/UIHealth.h"

enum class typeEnemy : std::int32_t { Melee = 0, Ranger = 1 };

class EnemyControl : public enemies::UnitBase {
 public:
  // Template values, from the data record (as UnitBase's).
  typeEnemy typeE = typeEnemy::Melee;
  PoolType poolBL = PoolType::BulletE;
  TypeBLMove typeBLMove = TypeBLMove::Nomove;
  float speedBL = 0;
  int DamageDefault = 0;
  float limitRange = 0;

  // State.
  int Damage = 0;
  bool isCollTarget = false;

  // A new life at the given level.
  virtual void SetInforHeroes(int _Level);
  // A hit; ignored once dying, so two hits in one step pay the kill once.
  void GetHit(int _getdamage, int _isCrit);
  // Animation events.
  void Attack();
  void AttackDone();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Die() override;

 private:
  void SetDestination(engine::Vec3 p) override;
  bool PastLeash(engine::Vec3 target) const override;
  bool InReach(engine::Vec3 target) const override;
  engine::Vec3 WanderOffset(engine::Random& rng) const override;
  void OnTurnOnTheSpot() override;
  void RandomAttack() override;
  void CheckMovetoTarget();
  void RefreshHealthBar();
  void ShowHitText(int d, int crit);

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
