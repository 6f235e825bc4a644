/*
 * Steers a pet one frame at a time: a sphere query finds enemies, a target is kept, dropped or
 * chosen, and the pet then flies home, after the hero or at the target. The steps pass their
 * results through fields, so the order in Update matters: the query uses the radius left by the
 * last sweep, and movement uses the target just checked. In reach, the pet starts the shot
 * animation, whose events come back through AnimationPet to fire the shot and end it.
 */
#include "game/allies/PetMotion.h"

#include <cmath>

#include "engine/math/Portable.h"
#include "engine/services/Log.h"
#include "game/allies/PetPool.h"
#include "game/hero/PlayerControl.h"

using engine::GameObject;
using engine::Vec3;

void PetMotion::OnEnable() { targetAttack.reset(); }

void PetMotion::Start() {
  // Keeps the base speed, because the flight code changes speed itself and uses tempSpeed to find
  // its way back.
  tempSpeed = speed;
  targetMove = pos();
}

void PetMotion::PlaceAtHome() {
  if (GameObject* home = PosEgg.get()) {
    Vec3 p = home->transform().position();
    transform().set_position({p.x, 0, p.z});
  }
}

Vec3 PetMotion::FollowPoint() const {
  GameObject* f = PosHeroes.get();
  return f ? f->transform().position() : pos();
}

bool PetMotion::HeroAtHome() const { return FollowPoint().z <= PosReturnHome; }

void PetMotion::Update() {
  CheckEnemy();
  if (isMOve)
    SetAnim(1);
  else if (!isAttack || attackDone)
    SetAnim(0);
  Sweep();
  if (DelayAttack > 0) DelayAttack -= dt();
  CheckTargetAttack();
  CheckMovetoTarget();
  CHeckTimeLife();
  AfterFrame();
}

void PetMotion::SetAnim(int _stt) {
  if (_stt == oldAnim) return;
  // Any change of state ends the shot, so one cut short by flight does not leave attackDone false.
  attackDone = true;
  if (auto* a = Anim.get()) a->SetInteger("StatusAnim", _stt);
  oldAnim = _stt;
}

void PetMotion::CheckEnemy() {
  sizeCheckEnemy = std::min(sizeCheckEnemy, RankCheck);
  arrEnemy = engine::Physics::Of(world()).OverlapSphere(pos(), sizeCheckEnemy, layerCheckEnemy);
}

// The radius grows from 0 to RankCheck over and over while there is no target (twice as
// fast below 30), so the first enemy found is near the pet.
void PetMotion::Sweep() {
  // At 0.02 s a frame the radius gains 1.2, or 2.4 while below 30. With a target it is held at one
  // step, so the next search starts close to the pet.
  if (sizeCheckEnemy < RankCheck && !targetAttack) {
    sizeCheckEnemy += kSweepSpeed * dt();
    if (sizeCheckEnemy < 30) sizeCheckEnemy += kSweepSpeed * dt();
  } else {
    sizeCheckEnemy = kSweepSpeed * dt();
  }
}

bool PetMotion::TargetStillGood() const {
  GameObject* t = targetAttack.get();
  if (!t || !t->activeInHierarchy()) return false;
  auto* col = t->GetComponent<engine::Collider>();
  if (col && !col->enabled()) return false;
  // The slack stops a target on the edge from being taken and dropped in turn: with RankCheck 30
  // it is kept up to 32.
  return engine::Distance(t->transform().position(), pos()) <= RankCheck + kKeepSlack;
}

void PetMotion::CheckTargetAttack() {
  if (targetAttack) {
    if (!TargetStillGood()) {
      engine::Log().Debug("Clear TargetAttack");
      targetAttack.reset();
    }
    return;
  }
  // Uses the distance measured by the last movement step. A new target needs less than 40 by
  // default, while a held one is dropped at 45, so the two limits do not undo each other.
  if (!(rangeWithParent < limitRange)) return;
  PlayerControl* hero = Player.get();
  if (hero && hero->targetAttack) {
    targetAttack = hero->targetAttack;
    return;
  }
  if (!arrEnemy.empty())
    if (engine::Collider* c = arrEnemy.front().get()) {
      targetAttack = c->gameObject().ref();
      engine::Log().Debug("SetNew TargetAttack");
    }
}

void PetMotion::FlyHome(float farther) {
  Vec3 home = PosEgg ? PosEgg->transform().position() : pos();
  targetMove = home;
  isMOve = true;
  RotateWithVector(home - pos());
  float before = engine::Distance(pos(), home);
  transform().set_position(engine::MoveTowards(pos(), home, speed * dt()));
  // Set after the move, so it counts from the next frame: with a base of 10 the pet flies at 20
  // beyond the given distance and at 10 within it.
  speed = before > farther ? tempSpeed * 2 : tempSpeed;
}

void PetMotion::CheckMovetoTarget() {
  if (HeroAtHome()) {
    isFollow = false;
    FlyHome(10);
    return;
  }
  // This is a latch: a pet already following goes on when MayFollow turns false, as the eye's does
  // once its energy is below the maximum.
  if (MayFollow()) isFollow = true;
  if (!isFollow) {
    FlyHome(5);
    return;
  }
  Vec3 follow = FollowPoint();
  rangeWithParent = engine::Distance(pos(), follow);
  GameObject* t = targetAttack.get();
  if (!t) {
    targetMove = follow;
    isMOve = true;
  } else if (rangeWithParent >= limitRange + kLeashSlack) {
    targetAttack.reset();
    sizeCheckEnemy = 0;
    targetMove = follow;
    isMOve = true;
  } else {
    targetMove = t->transform().position();
    if (engine::Distance(pos(), targetMove) <= rangeAttack) {
      isMOve = false;
      isAttack = true;
      RandomAttack();
      return;
    }
    isMOve = true;
  }
  FlyToTargetMove();
}

void PetMotion::FlyToTargetMove() {
  float d = engine::Distance(pos(), targetMove);
  if (d > 0.5f) RotateWithVector(targetMove - pos());
  transform().set_position(engine::MoveTowards(pos(), targetMove, speed * dt()));
  // Speed gains 1 per second, so going from 10 to the limit of 16 takes about 6 seconds.
  if (d > 10 && speed < tempSpeed * 1.6f)
    speed += dt();
  else if (d <= 10 && speed > tempSpeed)
    speed -= dt();
}

void PetMotion::RotateWithVector(Vec3 _vtMove) {
  GameObject* body = Body.get();
  Vec3 flat{_vtMove.x, 0, _vtMove.z};
  if (!body || (flat.x == 0 && flat.z == 0)) return;
  engine::Quat want = engine::Quat::LookRotation(engine::Normalized(flat), {0, 1, 0});
  body->transform().set_rotation(
      engine::Quat::RotateTowards(body->transform().rotation(), want, kTurnSpeed * dt()));
}

void PetMotion::RotatetoTarget(Vec3 _vtmove) {
  GameObject* body = Body.get();
  if (!body) return;
  float z = _vtmove.z == 0 ? 0.01f : _vtmove.z;
  // The arctangent covers only half a turn, so a negative z adds 180 degrees: x = 1, z = -1 gives
  // -45 + 180 = 135.
  float yaw =
      engine::portable::Atan(_vtmove.x / z) * engine::kRad2Deg + 90 + (z < 0 ? 90.0f : -90.0f);
  body->transform().set_eulerAngles({0, yaw, 0});
}

void PetMotion::RandomAttack() {
  if (!isAttack || DelayAttack > 0) return;
  engine::Log().Debug("CallAttack");
  SetAnim(2);
  // Must come after SetAnim, which sets attackDone to true on a change; otherwise the next Update
  // would return to state 0 and cut the shot.
  attackDone = false;
  DelayAttack = timeDelayAttack;
  if (GameObject* t = targetAttack.get()) RotatetoTarget(t->transform().position() - pos());
}

void PetMotion::AttackDone() {
  // Restarts the delay, so the pause runs from the end of the shot and not from its start.
  DelayAttack = timeDelayAttack;
  SetAnim(0);
}

GameObject* PetMotion::getEFHit() { return allies::TakeFromList(world(), ListEFHit, EFHit); }

void PetMotion::AddEFHit(Vec3 _Pos) {
  if (GameObject* ef = getEFHit()) {
    ef->transform().set_position(_Pos);
    ef->SetActive(true);
  }
}

void PetMotion::ResetTargetAttack() {
  targetAttack.reset();
  sizeCheckEnemy = 0;
}

void PetMotion::CheckNewNeartTarget() {
  if (!targetAttack) return;
  engine::Log().Debug("Check Neart Target Attack");
  ResetTargetAttack();
}

bool AnimationPet::OnMessage(std::string_view message) {
  PetMotion* p = parent.get();
  if (!p) return false;
  if (message == "Attack") {
    engine::Log().Debug("Call Event Anim Attack");
    p->Attack();
    return true;
  }
  if (message == "AttackDone") {
    p->AttackDone();
    return true;
  }
  return false;
}
