/*
 * Drives one enemy through its life: SetInforHeroes starts it at a level, Update searches, picks a
 * target and moves, and GetHit lowers its health until Die pays the rewards. Attacks take two
 * steps: RandomAttack starts the animation, and the animated child's messages, passed on by
 * AnimationEnemy, call Attack to fire and AttackDone to finish. The shared state is targetAttack,
 * the isMOve and isAttack flags, and isDie, which shuts out further hits. Search timing, status
 * effects and the death sequence rely on UnitBase.
 */
#include "game/enemies/EnemyControl.h"

#include <string>

#include "engine/services/Log.h"
#include "engine/ui/Widgets.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/ItemBonues.h"
#include "game/enemies/Traps.h"
#include "game/enemies/UnitParts.h"
#include "game/foundation/KeySave.h"
#include "game/hero/BulletPlayer.h"
#include "game/hud/txtHit.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"

using engine::GameObject;
using engine::Vec3;

using enemies::HorizontalDistance;

void EnemyControl::SetInforHeroes(int _Level) {
  auto* agent = navMesh.get();
  if (agent && agent->isOnNavMesh()) agent->isStopped = false;
  if (auto* c = Container.get()) c->SetActive(true);
  LevelEnemy = _Level;
  isDie = false;
  if (auto* col = Col.get()) col->set_enabled(true);
  oldAnim = 1;
  Damage = enemies::ScaledDamage(DamageDefault, LevelEnemy);
  MaxHealth = Health = enemies::ScaledHealth(HealthDefault, LevelEnemy);
  SetAnim(0);
  // Drawn after MaxHealth and Health are set, so a reused unit shows a full bar.
  RefreshHealthBar();
  // Re-attaches the agent to the mesh at the new position.
  hasGivenDestination_ = false;
  if (agent) {
    agent->set_enabled(false);
    agent->set_enabled(true);
  }
}

void EnemyControl::OnEnable() {
  UnitBase::OnEnable();
  // A pooled unit comes back with its old fields, so the gold mark and the target of its last life
  // are dropped here.
  isHitGold = false;
  if (Health <= 0) Health = MaxHealth;
  if (Damage <= 0) Damage = DamageDefault;
  targetAttack.reset();
  attackDone = true;
}

void EnemyControl::Start() {
  if (auto* mesh = MeshEnemy.get()) DefaultMater = mesh->material;
  DefaultPos = transform().position();
  RandomPos();
  targetMove = transform().position();
  // Killed before its first frame, it stays dead: a new life here would pay the kill twice.
  if (!isDie) SetInforHeroes(LevelEnemy);
}

void EnemyControl::SetDestination(Vec3 p) {
  auto* agent = navMesh.get();
  // Returns without recording the point, so the same destination is tried again once the agent is
  // on the mesh.
  if (!agent || !agent->isOnNavMesh()) return;
  // The same destination again changes nothing but would cost the agent a new path search.
  if (hasGivenDestination_ && givenDestination_ == p) return;
  agent->SetDestination(p);
  givenDestination_ = p;
  hasGivenDestination_ = true;
}

void EnemyControl::Update() {
  if (isDie) {
    UpdateDead();
    return;
  }
  float dt = world().time().deltaTime();
  // A true result ends the frame here, with no search, movement or wandering.
  if (StepStatus(dt)) return;

  Search(SearchRadius());
  auto* col = Col.get();
  if (isMOve) {
    if (canMove) SetAnim(1);
    if (col) col->isTrigger = true;
  } else {
    // An attack still playing is left alone; going idle here would cut it off before its events
    // arrive.
    if (!isAttack || attackDone) SetAnim(0);
    if (col) col->isTrigger = false;
  }
  if (!targetAttack) {
    TakeFirstFound();
    // Contact belongs to a particular target, so a newly found one must not inherit it and count
    // as in reach.
    isCollTarget = false;
  }
  CheckMovetoTarget();
  GrowSearch(dt);
  StepWander(dt);
}

bool EnemyControl::PastLeash(Vec3 target) const {
  // Measured from the home point to the target, not from the unit, so chasing does not stretch the
  // limit.
  return engine::Distance(target, DefaultPos) >= limitRange;
}

bool EnemyControl::InReach(Vec3 target) const {
  // Touching colliders count as reach even when the distance between the two positions is not
  // below rangeAttack.
  return engine::Distance(target, transform().position()) < rangeAttack || isCollTarget;
}

Vec3 EnemyControl::WanderOffset(engine::Random& rng) const {
  // A point in the unit circle becomes a ground offset of at most 3 units: (0.6, -0.8) gives (1.8,
  // 0, -2.4).
  engine::Vec2 p = rng.insideUnitCircle();
  return {3 * p.x, 0, 3 * p.y};
}

void EnemyControl::OnTurnOnTheSpot() { engine::Log().Debug("Random Rotate Enemy"); }

void EnemyControl::CheckMovetoTarget() {
  if (GameObject* target = targetAttack.get()) {
    ChaseTarget(*target);
  } else {
    Vec3 self = transform().position();
    // Tested against the point of the previous frame; randomPos is copied in afterwards and
    // decides isMOve on the next frame.
    isMOve = HorizontalDistance(targetMove, self) >= 2;
    if (!isMOve) isAttack = false;
    targetMove = randomPos;
  }
  if (canMove) SetDestination(targetMove);
}

void EnemyControl::RandomAttack() {
  if (!isAttack || DelayAttack > 0) return;
  SetAnim(2);
  attackDone = false;
  // Blocks another start at once; AttackDone sets the delay again, so the full wait runs from the
  // end of the animation.
  DelayAttack = timeDelayAttack;
}

void EnemyControl::Attack() {
  GameObject* target = targetAttack.get();
  // The target can vanish between the start of the animation and its event, and then no shot is
  // taken from the pool.
  if (!target) return;
  auto* pools = PoolSpawn::Instance();
  GameObject* shot = pools ? pools->Spawn(poolBL) : nullptr;
  auto* bl = shot ? shot->GetComponent<BulletEnemy>() : nullptr;
  if (!bl) return;
  bl->speedBL = speedBL;
  bl->SetTypeImageBL(idIMBL);
  // Raises the aim by half the target's height, since its position alone would ignore its size.
  Vec3 o{0, HalfHeightOf(*target), 0};
  Vec3 muzzle = PosBullet ? PosBullet->transform().position() : transform().position();
  Vec3 tp = target->transform().position();
  switch (typeBLMove) {
    case TypeBLMove::Nomove:
      bl->SetinforBulletNomove(tp, Damage, 0, 1, o);
      break;
    case TypeBLMove::Machine:
      bl->SetinforBulletMachine(muzzle, target, Damage, 0, 1, o);
      break;
    case TypeBLMove::Catapult:
      bl->SetinforBulletCatapult(muzzle, target, Damage, 0, 1, o);
      break;
    case TypeBLMove::Chasing:
      bl->SetinforBulletChasing(muzzle, target, Damage, 0, 1, o);
      break;
    case TypeBLMove::Rocket:
      bl->SetinforBulletRocket(muzzle, target, target, Damage, 0, 1, o);
      break;
    case TypeBLMove::Vector:
      // Takes a direction instead of a target, flattened and not normalized: from (0, 2, 0) to (3,
      // 0, 4) it passes (3, 0, 4).
      bl->SetinforBulletVector(muzzle, {tp.x - muzzle.x, 0, tp.z - muzzle.z}, Damage, 0, 1);
      break;
  }
}

void EnemyControl::AttackDone() {
  DelayAttack = timeDelayAttack;
  SetAnim(0);
}

void EnemyControl::GetHit(int _getdamage, int _isCrit) {
  if (isDie) return;
  runtimeRecovery = enemies::kRecoveryTime;
  // The burn bonus is part of both the health loss and the number shown: a hit of 30 counts as 39.
  int d = timeFire > 0 ? enemies::BurnedHit(_getdamage) : _getdamage;
  Health -= d;
  ShowHitText(d, _isCrit);
  RefreshHealthBar();
  CHeckDie(3);
}

void EnemyControl::ShowHitText(int d, int crit) {
  enemies::ShowHitText(world(), transform().position(), d, crit);
}

void EnemyControl::RefreshHealthBar() {
  // Before a maximum is set there is no ratio to show.
  if (MaxHealth == 0) return;
  if (auto* bar = UIHealthCOntrol.get())
    bar->SetimHealth(static_cast<float>(Health), static_cast<float>(MaxHealth));
}

void EnemyControl::Die() {
  Vec3 pos = LeaveFight();
  int gold = enemies::KillGold(MaxHealth, isHitGold);
  // Coins ignore the gold mark while the payment includes it: a marked unit with MaxHealth 1000
  // drops for 10 and pays 15.
  enemies::DropCoins(pos, enemies::KillGold(MaxHealth, false));
  auto* gc = GameControl::Instance();
  if (gc) gc->ChangeGold(gold);
  if (auto* missions = MissionsLoginControl::Instance())
    missions->ChangeProcess(typeMission::KillEnemy, 1);
  if (gc) {
    gc->ChangeExp(enemies::KillExp(MaxHealth));
    gc->ChangeNumE(1);
  }
}

void EnemyControl::OnTriggerEnter(engine::Collider& other) {
  if (isDie) return;
  GameObject& go = other.gameObject();
  enemies::TakeHeroHit(other, gameObject(), [this](int d, int crit) {
    GetHit(d, crit);
    engine::Log().Debug("Enemy Get Hit {}", d);
  });
  // Still checked after the hit, since the object that entered may be the current target.
  if (targetAttack.get() == &go) isCollTarget = true;
}

void EnemyControl::OnTriggerExit(engine::Collider& other) {
  if (targetAttack.get() == &other.gameObject()) isCollTarget = false;
}

bool AnimationEnemy::OnMessage(std::string_view message) {
  EnemyControl* p = parent.get();
  if (!p) return false;
  if (message == "Attack") {
    p->Attack();
    return true;
  }
  if (message == "AttackDone") {
    p->AttackDone();
    return true;
  }
  // False tells the caller that this component did not handle the message.
  return false;
}
