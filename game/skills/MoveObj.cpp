/*
 * Moves an object either along a fixed direction or after a target, as chosen by the setup method
 * called last. Only the straight setup takes a speed; a chaser uses whatever speedBL already
 * holds.
 */
#include "game/skills/MoveObj.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/hero/InforBullet.h"

using engine::Vec3;

void MoveObj::ZeroVelocity() {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->velocity = {};
}

void MoveObj::SetinforMoveVector(bool /*_isMOve*/, float _timeDelay, Vec3 _startPos, Vec3 _vtMove,
                                 float _speed) {
  timeDelay = _timeDelay;
  isMoveVector = true;
  speedBL = _speed;
  ZeroVelocity();
  transform().set_position(_startPos);
  isMove = true;
  transform().LookAlong(_vtMove);
  vtMove = engine::Normalized(_vtMove);
}

void MoveObj::SetinforMoveChasing(Vec3 _startPos, engine::GameObject* _tg, Vec3 _originalDistance) {
  isMoveVector = false;
  target = _tg ? _tg->ref() : engine::Ref<engine::GameObject>();
  originalDistance = _originalDistance;
  ZeroVelocity();
  transform().set_position(_startPos);
  if (auto* col = GetComponent<engine::Collider>()) col->set_enabled(true);
  isMove = _tg != nullptr;
}

void MoveObj::Update() {
  if (!isMove) return;
  float dt = world().time().deltaTime();
  engine::Transform& t = transform();
  if (!isMoveVector) {
    // A false result ends the chase: the target is dropped and the same frame goes on along
    // vtMove. isMoveVector stays false, so the slower turn rate below still applies.
    if (ChaseStep(t, target.get(), originalDistance, speedBL * dt, oldTgPos, vtMove)) return;
    target.reset();
  }
  t.Translate(vtMove * (speedBL * dt), engine::Space::World);
  // Straight mode turns at 360 rad/s (at once); a chaser that lost its target at its speed.
  float turn = (isMoveVector ? 360.0f : speedBL) * dt;
  // In a 0.02 s frame the limit is 7.2 rad in straight mode, more than any half turn, but 0.2 rad
  // for a chaser at speed 10.
  t.LookAlong(engine::RotateTowards(t.forward(), vtMove, turn, 0));
}
