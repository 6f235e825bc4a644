#pragma once
// The common projectile of hero and enemies: a damage value, a crit state and a hit budget,
// moved each frame by one of six motion laws. The body it enters applies the damage.

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/foundation/GameTypes.h"
#include "game/foundation/PoolSpawn.h"

// The launch velocity that lands a body on `target` after `time` seconds under gravity
// `gravityY` (its vertical component).
engine::Vec3 CatapultVelocity(engine::Vec3 target, engine::Vec3 origen, float time, float gravityY);

// One chasing step: moves t toward tg's position + offset by at most maxStep (never past it),
// keeps that point in aim and, while it is still ahead, dir as the unit vector toward it and
// t facing it. False, with nothing moved, when tg is gone or inactive.
bool ChaseStep(engine::Transform& t, engine::GameObject* tg, engine::Vec3 offset, float maxStep,
               engine::Vec3& aim, engine::Vec3& dir);

// Half the height of a body's collider bounds (0 without a collider): the aim height.
float HalfHeightOf(const engine::GameObject& go);

class InforBullet : public engine::Component {
 public:
  TypeBLMove type = TypeBLMove::Machine;
  engine::Ref<engine::GameObject> target;
  bool lockOn = false;
  float speedBL = 20;
  float turnSpeed = 3;
  float knockBack = 0.1f;
  engine::Vec3 originalDistance{};
  bool isMove = false;
  int Damage = 0;
  int maxTakeDamage = 1;
  int numTakeDamage = 0;
  engine::Vec3 vtMove{};
  PoolType poolEndEF = PoolType::HitE;
  engine::Color clTXT;
  int isCrit = 0;
  engine::Ref<engine::GameObject> tg2;
  engine::Vec3 oldTgPos{};

  void SetinforBulletNomove(engine::Vec3 _startPos, int _Damage, int _isCrit, int _numDamage,
                            engine::Vec3 _originalDistance);
  void SetinforBulletMachine(engine::Vec3 _startPos, engine::GameObject* _tg, int _Damage,
                             int _isCrit, int _numDamage, engine::Vec3 _originalDistance);
  void SetinforBulletRocket(engine::Vec3 _startPos, engine::GameObject* _tg1,
                            engine::GameObject* _tg2, int _Damage, int _isCrit, int _numDamage,
                            engine::Vec3 _originalDistance);
  void SetinforBulletCatapult(engine::Vec3 _startPos, engine::GameObject* _tg, int _Damage,
                              int _isCrit, int _numDamage, engine::Vec3 _originalDistance);
  void SetinforBulletChasing(engine::Vec3 _startPos, engine::GameObject* _tg, int _Damage,
                             int _isCrit, int _numDamage, engine::Vec3 _originalDistance);
  void SetinforBulletVector(engine::Vec3 _startPos, engine::Vec3 _vtMove, int _Damage, int _isCrit,
                            int _numDamage);

  bool ChecktakeDamage() const { return numTakeDamage < maxTakeDamage; }
  // Reads the world's gravity.
  engine::Vec3 CalculateCatapult(engine::Vec3 _target, engine::Vec3 origen, float time) const;
  // An end effect from `poolEndEF` at Pos, raised to height 0 if below.
  engine::GameObject* AddEFEnd(engine::Vec3 Pos);
  // Impact of an enemy projectile: the end effect sticks to Pos; back to its pool.
  void Explosion(engine::GameObject& Pos, PoolType typePoolBullets);
  // Impact of a hero bullet: _efEnd shown on Pos; the bullet hides when _isHideBL.
  void Explosion(engine::GameObject& Pos, engine::GameObject* _efEnd, bool _isHideBL);

 protected:
  // One frame of the motion law; the derived projectiles call it from their frame step.
  void MoveBullet();
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The steps every setter shares; false when the law needs a target and has none.
  void Arm(engine::Vec3 start, TypeBLMove law, engine::GameObject* tg, int damage, int crit,
           int numDamage, engine::Vec3 offset);
  engine::Vec3 AimPoint() const;
  void FlyStraight(float dt);
  engine::RoutineId rocketSwitch_ = 0;
};
