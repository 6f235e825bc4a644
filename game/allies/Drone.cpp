/*
 * Runs a turret that follows its parent, holds one target and fires reused bolts at it. Each frame
 * checks the target, moves the drone, checks the range again from the new position and then
 * advances the cooldown. The target object and its collider are set and cleared together here, and
 * the later steps take an empty target as nothing to shoot.
 */
#include "game/allies/Drone.h"

#include "game/allies/AlliesTally.h"
#include "game/allies/PetPool.h"
#include "game/enemies/Traps.h"
#include "game/foundation/KeySave.h"
#include "game/skills/MoveObj.h"
#include "game/state/SoundControl.h"

using engine::GameObject;
using engine::Vec3;

void Drone::OnEnable() { isShot = true; }

void Drone::ClearTarget() {
  targetAttack.reset();
  targetCol_.reset();
}

void Drone::CheckTargetAttack() {
  Vec3 at = transform().position();
  if (!targetAttack) {
    auto found = engine::Physics::Of(world()).OverlapSphere(at, rangeTurret, layerCheckEnemy);
    // Takes the first enabled collider in the order the query returns them, which need not be the
    // nearest.
    for (auto& c : found) {
      engine::Collider* col = c.get();
      if (!col || !col->enabled()) continue;
      targetAttack = col->gameObject().ref();
      targetCol_ = c;
      break;
    }
    return;
  }
  // With a range of 10 a target at 11 still passes here, but Update drops it if it is beyond 10
  // after the move.
  GameObject* t = targetAttack.get();
  engine::Collider* col = targetCol_.get();
  if (!t || !t->activeInHierarchy() || !col || !col->enabled() ||
      engine::Distance(t->transform().position(), at) > rangeTurret + 2)
    ClearTarget();
}

void Drone::MovetoTarget() {
  GameObject* p = Parent.get();
  if (!isShot || !p) return;
  float dt = world().time().deltaTime();
  transform().set_position(
      engine::MoveTowards(transform().position(), p->transform().position(), kFollowSpeed * dt));
}

void Drone::Update() {
  CheckTargetAttack();
  MovetoTarget();
  if (GameObject* t = targetAttack.get();
      t && engine::Distance(t->transform().position(), transform().position()) > rangeTurret)
    ClearTarget();
  // The timer also runs without a target, so a drone idle for a full cooldown fires as soon as it
  // finds one.
  timer += world().time().deltaTime();
  if (timer >= shootCoolDown && targetAttack) {
    timer = 0;
    if (!AttackusingAnimation) ShootTrigger();
  }
}

void Drone::AttackWithAnim() {
  if (AttackusingAnimation) ShootTrigger();
}

void Drone::ShootTrigger() {
  Shoot();
  if (auto* sound = SoundControl::Instance()) sound->PlayOther(AudGun);
}

void Drone::Shoot() {
  GameObject* t = targetAttack.get();
  if (!t) return;
  // Aim at the middle of the target's body.
  float mid = 0;
  if (engine::Collider* col = targetCol_.get())
    mid = col->bounds().center.y - t->transform().position().y;
  originalDistance = {0, mid, 0};
  AddBullet(t);
  // Raised after the bolt is loaded: from Damage 1, the first bolt is based on 1 and the next on
  // 2.
  Damage += 1;
}

GameObject* Drone::getBullet() { return allies::TakeFromList(world(), ListBullet, BulletDrone); }

void Drone::AddBullet(GameObject* tg) {
  GameObject* bolt = getBullet();
  if (!bolt) return;
  Vec3 from = PosBullet ? PosBullet->transform().position() : transform().position();
  bolt->transform().set_position(from);
  bolt->SetActive(true);
  // Must be rolled before the call below, which reads the lastCrit that this roll sets.
  int dmg = GettakeDamage();
  if (auto* area = bolt->GetComponent<TakeDamageKnight>())
    area->SetInforTakeDamage(from, dmg, 1, lastCrit ? 1 : 0);
  if (auto* mover = bolt->GetComponent<MoveObj>())
    mover->SetinforMoveChasing(from, tg, originalDistance);
}

int Drone::GettakeDamage() {
  int r = world().random().Range(0, 100);
  // The comparison includes Crit itself: at 10 the rolls 0 to 10 are crits, and at 0 a roll of 0
  // still is.
  lastCrit = Crit >= static_cast<float>(r);
  return lastCrit ? Damage * 3 : Damage;
}

void Drone::CHeckTimeDrone() {
  if (!isDie) timeDrone -= world().time().deltaTime();
}

void BoltDrone::OnTriggerEnter(engine::Collider& other) {
  GameObject& go = other.gameObject();
  if (!go.CompareTag(KeySave::Enemy) && !go.CompareTag(KeySave::Boss)) return;
  if (auto* area = GetComponent<TakeDamageKnight>())
    allies::SceneTally().droneDamage += area->Damage;
  gameObject().SetActive(false);
}
