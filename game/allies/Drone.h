#pragma once
// The drone: a turret that trails its Parent (the hero's DronePoint), keeps the first enemy
// inside its range as its target and fires its own homing bolts on a cooldown. Each bolt
// carries the drone's damage, which rises by one per shot, tripled on a crit roll. The bolts
// are the drone's own reuse list: hero-side damage areas, never an enemy projectile.

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

class Drone : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Parent;
  engine::Ref<engine::GameObject> targetAttack;
  float rangeTurret = 10;
  float shootCoolDown = 1.2f;
  float Crit = 10;
  float timer = 0;
  float loockSpeed = 0;  // carried
  float timeDrone = 0;
  bool isDie = false;
  bool isShot = true;
  engine::LayerMask layerCheckEnemy = 0;
  engine::Ref<engine::GameObject> PosBullet;
  int Damage = 1;
  int maxTargetEnemy = 1;  // carried
  engine::Vec3 originalDistance{0, 2, 0};
  bool AttackusingAnimation = false;
  engine::ClipRef AudGun;
  // The bolt template (a DamageKnight area with a chasing mover) and the bolts made from it.
  engine::Prefab BulletDrone;
  std::vector<engine::Ref<engine::GameObject>> ListBullet;

  static constexpr float kFollowSpeed = 15;
  static constexpr float kBoltSpeed = 16;

  void CheckTargetAttack();
  void MovetoTarget();
  void ShootTrigger();
  void Shoot();
  void AddBullet(engine::GameObject* tg);
  // Animation event: fires when shots follow the animation.
  void AttackWithAnim();
  void SetDefaultDrone() { isShot = true; }
  // The damage of the next bolt: Damage, tripled when the roll 0..99 is at most Crit. Sets
  // lastCrit.
  int GettakeDamage();
  void CHeckTimeDrone();
  engine::GameObject* getBullet();

  bool lastCrit = false;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // The target's collider: a unit whose collider is off is dying and is not shot at.
  engine::Ref<engine::Collider> targetCol_;
  void ClearTarget();
};

// On each drone bolt: hides it when it reaches a unit (the damage area itself disarms on
// that contact) and counts the damage it brought.
class BoltDrone : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
