/*
 * Launches and flies bullets under one of several motion laws and ends them with an impact effect.
 * A Setinfor call resets the bullet through Arm and adds what its law needs; MoveBullet, called
 * once a frame, then advances it from that state. The laws share target, originalDistance and
 * vtMove, so a setter has to run before the first move. Either Explosion form shows the effect at
 * half the struck body's height, and the bullet is listed among the fight's shots while enabled.
 */
#include "game/hero/InforBullet.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"
#include "game/foundation/FightRoster.h"

using engine::GameObject;
using engine::Vec3;

// Covers the horizontal distance at constant speed and adds the upward speed gravity will use up
// in half the time. For a target 3 away at the same height, time 1.5 and gravity -10, that is 2
// across and 7.5 up, which is back at the start height after 1.5 s. The time must not be zero.
Vec3 CatapultVelocity(Vec3 target, Vec3 origen, float time, float gravityY) {
  Vec3 h{target.x - origen.x, 0, target.z - origen.z};
  float s = h.magnitude();
  // A target straight above or below has no horizontal direction; zero avoids dividing by a
  // vanishing length.
  Vec3 u = s <= engine::kNormalizeEpsilon ? Vec3{} : h / s;
  return {u.x * s / time, (target.y - origen.y) / time + std::fabs(gravityY) * 0.5f * time,
          u.z * s / time};
}

// False means the target is gone or inactive, and then the transform, aim and dir are left as they
// were.
bool ChaseStep(engine::Transform& t, GameObject* tg, Vec3 offset, float maxStep, Vec3& aim,
               Vec3& dir) {
  if (!tg || !tg->activeInHierarchy()) return false;
  aim = tg->transform().position() + offset;
  t.set_position(engine::MoveTowards(t.position(), aim, maxStep));
  Vec3 r = aim - t.position();
  // On arrival the remainder is zero and has no direction, so the last heading is kept.
  if (r.magnitude() > 0) {
    dir = engine::Normalized(r);
    t.LookAlong(r);
  }
  return true;
}

float HalfHeightOf(const GameObject& go) {
  auto* col = go.GetComponent<engine::Collider>();
  return col ? col->bounds().extents.y : 0.0f;
}

// Clears what an earlier flight left behind, since bullets are reused. The setters of laws that
// need a target rely on it to leave isMove false when there is none.
void InforBullet::Arm(Vec3 start, TypeBLMove law, GameObject* tg, int damage, int crit,
                      int numDamage, Vec3 offset) {
  isCrit = crit;
  target = tg ? tg->ref() : engine::Ref<GameObject>();
  originalDistance = offset;
  // A Nomove bullet keeps the velocity its body already has.
  if (law != TypeBLMove::Nomove) {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->velocity = {};
    lockOn = false;
  }
  transform().set_position(start);
  type = law;
  isMove = law != TypeBLMove::Nomove;
  Damage = damage;
  maxTakeDamage = numDamage;
  if (auto* col = GetComponent<engine::Collider>()) col->set_enabled(true);
  numTakeDamage = 0;
  bool needsTarget = law == TypeBLMove::Machine || law == TypeBLMove::Rocket ||
                     law == TypeBLMove::Catapult || law == TypeBLMove::Chasing;
  if (needsTarget && !target) isMove = false;
}

// Once the target is gone the aim is the bullet's own position plus the offset.
Vec3 InforBullet::AimPoint() const {
  GameObject* tg = target.get();
  return (tg ? tg->transform().position() : transform().position()) + originalDistance;
}

void InforBullet::SetinforBulletNomove(Vec3 _startPos, int _Damage, int _isCrit, int _numDamage,
                                       Vec3 _originalDistance) {
  Arm(_startPos, TypeBLMove::Nomove, nullptr, _Damage, _isCrit, _numDamage, _originalDistance);
}

// The direction is fixed here; later movement of the target does not bend the path.
void InforBullet::SetinforBulletMachine(Vec3 _startPos, GameObject* _tg, int _Damage, int _isCrit,
                                        int _numDamage, Vec3 _originalDistance) {
  Arm(_startPos, TypeBLMove::Machine, _tg, _Damage, _isCrit, _numDamage, _originalDistance);
  if (!target) return;
  engine::Log().Debug("Delta:({}, {}, {})", _originalDistance.x, _originalDistance.y,
                      _originalDistance.z);
  Vec3 d = AimPoint() - _startPos;
  transform().LookAlong(d);
  vtMove = engine::Normalized(d);
  engine::Log().Debug("StartPos:({}, {}, {}) vtMove:({}, {}, {})", _startPos.x, _startPos.y,
                      _startPos.z, vtMove.x, vtMove.y, vtMove.z);
}

void InforBullet::SetinforBulletRocket(Vec3 _startPos, GameObject* _tg1, GameObject* _tg2,
                                       int _Damage, int _isCrit, int _numDamage,
                                       Vec3 _originalDistance) {
  Arm(_startPos, TypeBLMove::Rocket, _tg1, _Damage, _isCrit, _numDamage, _originalDistance);
  if (!target) return;
  tg2 = _tg2 ? _tg2->ref() : engine::Ref<GameObject>();
  // Stops the timer of an earlier launch, which could otherwise switch this flight's target too
  // soon.
  StopRoutine(rocketSwitch_);
  rocketSwitch_ = Invoke(1.0f, [this] { target = tg2; });
  transform().LookAlong(AimPoint() - _startPos);
}

void InforBullet::SetinforBulletCatapult(Vec3 _startPos, GameObject* _tg, int _Damage, int _isCrit,
                                         int _numDamage, Vec3 _originalDistance) {
  Arm(_startPos, TypeBLMove::Catapult, _tg, _Damage, _isCrit, _numDamage, _originalDistance);
  if (!target) return;
  engine::Log().Debug("Delta:({}, {}, {})", _originalDistance.x, _originalDistance.y,
                      _originalDistance.z);
  // Only requests the throw; the next MoveBullet sets the velocity.
  lockOn = true;
}

void InforBullet::SetinforBulletChasing(Vec3 _startPos, GameObject* _tg, int _Damage, int _isCrit,
                                        int _numDamage, Vec3 _originalDistance) {
  Arm(_startPos, TypeBLMove::Chasing, _tg, _Damage, _isCrit, _numDamage, _originalDistance);
}

void InforBullet::SetinforBulletVector(Vec3 _startPos, Vec3 _vtMove, int _Damage, int _isCrit,
                                       int _numDamage) {
  Arm(_startPos, TypeBLMove::Vector, nullptr, _Damage, _isCrit, _numDamage, {});
  transform().LookAlong(_vtMove);
  // Unit length, so that speedBL alone sets the speed.
  vtMove = engine::Normalized(_vtMove);
}

Vec3 InforBullet::CalculateCatapult(Vec3 _target, Vec3 origen, float time) const {
  return CatapultVelocity(_target, origen, time, engine::Physics::Of(world()).gravity.y);
}

// The path follows vtMove in world space; turning the model towards it does not change the course.
void InforBullet::FlyStraight(float dt) {
  transform().Translate(vtMove * speedBL * dt, engine::Space::World);
  Vec3 f = engine::RotateTowards(transform().forward(), vtMove, turnSpeed * dt, 0);
  transform().LookAlong(f);
}

void InforBullet::MoveBullet() {
  if (!isMove) return;
  float dt = world().time().deltaTime();
  engine::Transform& t = transform();
  switch (type) {
    case TypeBLMove::Machine:
    case TypeBLMove::Vector:
      FlyStraight(dt);
      break;
    case TypeBLMove::Chasing:
      // When the target is lost the bullet flies on along its last heading. Clearing the reference
      // stops the chase from resuming if that object is activated again.
      if (!ChaseStep(t, target.get(), originalDistance, speedBL * dt, oldTgPos, vtMove)) {
        target.reset();
        FlyStraight(dt);
      }
      break;
    case TypeBLMove::Rocket: {
      // The turn is worked out before the move and applied after it, so this frame still flies
      // along the old facing. The limited turn rate is what makes the path curve.
      Vec3 f = engine::RotateTowards(t.forward(), AimPoint() - t.position(), turnSpeed * dt, 0);
      t.Translate(Vec3::forward() * speedBL * dt, engine::Space::Self);
      t.LookAlong(f);
      break;
    }
    case TypeBLMove::Catapult:
      if (lockOn) {
        GameObject* tg = target.get();
        // Cleared before the target check, so the throw is tried once; afterwards the rigidbody
        // carries the bullet. The flight time is 1.5 s at any distance.
        lockOn = false;
        if (!tg) break;
        engine::Log().Debug("Cau Da:{}", tg->name);
        if (auto* body = GetComponent<engine::Rigidbody>())
          body->velocity = CalculateCatapult(AimPoint(), t.position(), 1.5f);
      }
      break;
    case TypeBLMove::Nomove:
      break;
  }
}

// Returns null when the scene has no pool registry or the pool gives no object. Heights below 0
// are raised to 0.
GameObject* InforBullet::AddEFEnd(Vec3 Pos) {
  auto* pools = PoolSpawn::Instance();
  GameObject* ef = pools ? pools->Spawn(poolEndEF) : nullptr;
  if (!ef) return nullptr;
  Pos.y = std::max(Pos.y, 0.0f);
  ef->transform().set_position(Pos);
  return ef;
}

// For pooled bullets: the effect comes from the poolEndEF pool and the bullet is always retired,
// even without a registry.
void InforBullet::Explosion(GameObject& Pos, PoolType typePoolBullets) {
  float h = HalfHeightOf(Pos);
  engine::Log().Debug("EFHit: otherPos:{} Original (0, {}, 0)", Pos.name, h);
  if (GameObject* ef = AddEFEnd(Pos.transform().position() + Vec3{0, h, 0}))
    ef->transform().SetParent(&Pos.transform());
  if (auto* pools = PoolSpawn::Instance())
    pools->DeSpawn(typePoolBullets, gameObject());
  else
    gameObject().SetActive(false);
}

// For bullets that bring their own effect object. A null effect skips only the visuals, and
// _isHideBL false lets the bullet fly on to further hits.
void InforBullet::Explosion(GameObject& Pos, GameObject* _efEnd, bool _isHideBL) {
  if (_efEnd) {
    float h = HalfHeightOf(Pos);
    _efEnd->transform().set_position(Pos.transform().position() + Vec3{0, h, 0});
    _efEnd->SetActive(true);
    // Stuck to the body it hit; on the bullet itself it would vanish with the bullet.
    if (&Pos != &gameObject()) _efEnd->transform().SetParent(&Pos.transform());
  }
  if (_isHideBL) gameObject().SetActive(false);
}

// Joining and leaving with activation keeps a bullet that waits for reuse out of the list.
void InforBullet::OnEnable() { FightRoster::Join(FightRoster::Of(world()).shots, this); }
void InforBullet::OnDisable() { FightRoster::Leave(FightRoster::Of(world()).shots, this); }
