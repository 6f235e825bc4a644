/*
 * Flies an object out to a far point, waits there, then moves it back to its launch position.
 * SetinforBumerang sets up a launch and Update picks the current leg from MovetoTargetDone and the
 * remaining wait, doing nothing until the first launch sets isMove.
 */
#include "game/skills/Bumerang.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/services/Log.h"

using engine::Vec3;

namespace {
// Close enough to the far point to turn back.
constexpr float kArrive = 0.1f;
}  // namespace

void Bumerang::SetinforBumerang(Vec3 _startPos, Vec3 _vtMove, float _Distan, float _timeDelayReturn,
                                int _Damage, bool _isCrit, int _numDamage) {
  vtMove = _vtMove;
  isCrit = _isCrit;
  MovetoTargetDone = false;
  timedelayReturn = _timeDelayReturn;
  startPos = _startPos;
  // Normalizing makes _Distan alone decide the reach: _vtMove (0, 0, 5) with _Distan 8 ends 8
  // units from the start, not 40.
  PosTarget = _startPos + engine::Normalized(_vtMove) * _Distan;
  engine::Log().Debug("Postarget: StartPos:({}, {}, {}) vtMove:({}, {}, {}) Distan:{}", _startPos.x,
                      _startPos.y, _startPos.z, _vtMove.x, _vtMove.y, _vtMove.z, _Distan);
  isMove = true;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->velocity = {};
  transform().set_position(_startPos);
  Damage = _Damage;
  maxTakeDamage = _numDamage;
  if (auto* col = GetComponent<engine::Collider>()) col->set_enabled(true);
  numTakeDamage = 0;
  transform().LookAlong(_vtMove);
  vtMove = engine::Normalized(vtMove);
}

void Bumerang::Update() {
  if (!isMove) return;
  float dt = world().time().deltaTime();
  engine::Transform& t = transform();
  if (!MovetoTargetDone) {
    t.set_position(engine::MoveTowards(t.position(), PosTarget, speedBL * dt));
    if (engine::Distance(t.position(), PosTarget) < kArrive) {
      MovetoTargetDone = true;
      // Loaded on arrival, so the wait counts from the far point and not from the launch. A delay
      // of 0 starts the return on the next frame.
      RuntimedelayReturn = timedelayReturn;
    }
  } else if (RuntimedelayReturn > 0) {
    RuntimedelayReturn -= dt;
  } else {
    t.set_position(engine::MoveTowards(t.position(), startPos, speedBL * dt));
  }
}
