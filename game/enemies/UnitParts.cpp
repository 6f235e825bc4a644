/*
 * Carries the life of a fighting unit from search and chase to death, plus helpers for hits, drops
 * and hit texts. Searching fills arrEnemy, its first entry becomes targetAttack, and chasing or
 * wandering only writes targetMove; StepStatus is what hands targetMove to the navigation. Death
 * goes through CHeckDie, which locks the unit with isDie and then runs Die, where the derived unit
 * pays its reward. Enabling and disabling keep the unit's entry in the fight roster current.
 */
#include "game/enemies/UnitParts.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/ItemBonues.h"
#include "game/enemies/Traps.h"
#include "game/foundation/FightRoster.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/BulletPlayer.h"
#include "game/hud/txtHit.h"
#include "game/state/SoundControl.h"

using engine::GameObject;
using engine::Vec3;

namespace enemies {

// A new stun replaces the time left instead of adding to it: 1 s given with 3 s remaining leaves 1
// s.
void UnitBase::GetSkillStun(float _time, engine::MaterialRef _m) {
  newMater = std::move(_m);
  timeStun = _time;
}

void UnitBase::GetSkillFire(float _time, const engine::MaterialRef&) { timeFire = _time; }

void UnitBase::SetAnim(int state) {
  oldAnim = state;
  if (auto* a = Anim.get()) a->SetInteger("StatusAnim", state);
}

bool UnitBase::StepStatus(float dt) {
  if (runtimeRecovery > 0) {
    runtimeRecovery -= dt;
  } else {
    if (Health < MaxHealth) Health = MaxHealth;
    runtimeRecovery = enemies::kRecoveryTime;
  }
  // The timer drops before the result is read, so with 0.01 s left and a 0.02 s frame the unit is
  // still frozen here but the method returns false. Clip speed and material come back on the next
  // call.
  if (timeStun > 0) {
    timeStun -= dt;
    SetDestination(transform().position());
    if (auto* a = Anim.get()) a->speed = 0;
    if (auto* mesh = MeshEnemy.get()) mesh->material = newMater;
  } else {
    if (auto* a = Anim.get()) a->speed = 1;
    SetDestination(targetMove);
    if (auto* mesh = MeshEnemy.get()) mesh->material = DefaultMater;
  }
  if (timeFire > 0) timeFire -= dt;
  return timeStun > 0;
}

void UnitBase::CHeckDie(int dieState) {
  if (isDie || Health > 0) return;
  // Set before the hooks run, so a further check during the 1 s delay returns early and Die is not
  // scheduled twice.
  isDie = true;
  if (auto* col = Col.get()) col->set_enabled(false);
  auto* agent = navMesh.get();
  if (agent && agent->isOnNavMesh()) agent->isStopped = true;
  SetAnim(dieState);
  OnDeathBlow();
  if (isDelayDie)
    Invoke(1, [this] { Die(); });
  else
    Die();
}

// Both steps can apply in one call. At dt = 1/60 and RankCheck 40 the radius goes 2, 4 and so on
// to 30 in 15 calls, then 31 to 40 in ten more; the next call resets it to 0 and the second step
// makes it 1. A held target takes the same reset each time, which gives the same 1.
void UnitBase::GrowSearch(float dt) {
  if (sizeCheckEnemy < RankCheck && !targetAttack)
    sizeCheckEnemy += 60 * dt;
  else
    sizeCheckEnemy = 0;
  if (sizeCheckEnemy < 30) sizeCheckEnemy += 60 * dt;
}

Vec3 UnitBase::LeaveFight() {
  // Read before the unit is detached, so the caller can place its rewards where the unit fell.
  Vec3 pos = transform().position();
  DeathEffect(pos);
  if (auto* sound = SoundControl::Instance()) sound->PlayDeath();
  gameObject().SetActive(false);
  transform().SetParent(nullptr);
  return pos;
}

void UnitBase::Search(float radius) {
  arrEnemy =
      engine::Physics::Of(world()).OverlapSphere(transform().position(), radius, layerCheckEnemy);
}

void UnitBase::TakeFirstFound() {
  if (arrEnemy.empty()) return;
  // The list is not sorted by distance, so the target need not be the nearest; if the entry has
  // expired, targetAttack is left unchanged.
  if (auto* c = arrEnemy.front().get()) targetAttack = c->gameObject().ref();
}

void UnitBase::ChaseTarget(GameObject& target) {
  Vec3 self = transform().position();
  Vec3 tp = target.transform().position();
  // Loss and leash are tested before reach, so a target that is close but no longer valid is
  // dropped, not attacked.
  if (TargetLost(target) || PastLeash(tp)) {
    targetAttack.reset();
    targetMove = randomPos;
    OnLetGo();
  } else if (InReach(tp)) {
    // Its own position as destination makes the unit stand still while it attacks.
    targetMove = self;
    isMOve = false;
    isAttack = true;
    RandomAttack();
    RotateWithVector(tp - self);
  } else {
    isMOve = true;
    targetMove = tp;
    isAttack = false;
  }
}

void UnitBase::StepWander(float dt) {
  if (DelayAttack > 0) DelayAttack -= dt;
  if (checktimerandomPos > 0) checktimerandomPos -= dt;
  RandomPos();
}

void UnitBase::RandomPos() {
  if (targetAttack || checktimerandomPos > 0) return;
  auto& rng = world().random();
  if (canMove) {
    Vec3 o = WanderOffset(rng);
    // Offsets start from the home point, not from the current position, so repeated wandering
    // cannot drift away from home.
    randomPos = {DefaultPos.x + o.x, DefaultPos.y, DefaultPos.z + o.z};
    targetMove = randomPos;
  } else {
    if (auto* body = Body.get())
      body->transform().set_eulerAngles({0, static_cast<float>(rng.Range(0, 360)), 0});
    OnTurnOnTheSpot();
  }
  // With timerandomPos 3 the wait lies between 2.2 and 3.8 s, which keeps units with equal values
  // from moving in step.
  checktimerandomPos = timerandomPos + rng.Range(-0.8f, 0.8f);
}

void UnitBase::RotateWithVector(Vec3 v) { TurnBody(Body.get(), v, world().time().deltaTime()); }

float HorizontalDistance(Vec3 a, Vec3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool TargetGone(const GameObject& target, Vec3 self, float reach) {
  auto* col = target.GetComponent<engine::Collider>();
  // A target without a collider is judged by activity and distance alone; the distance includes
  // height.
  return !target.activeInHierarchy() || (col && !col->enabled()) ||
         engine::Distance(target.transform().position(), self) > reach;
}

void TurnBody(GameObject* body, Vec3 v, float dt) {
  v = engine::Normalized(v);
  // A zero or purely vertical vector has no heading on the ground, so the body keeps its rotation.
  if ((v.x == 0 && v.z == 0) || !body) return;
  engine::Quat goal = engine::Quat::LookRotation({v.x, 0, v.z}, Vec3::up());
  body->transform().set_rotation(
      engine::Quat::RotateTowards(body->transform().rotation(), goal, 360 * dt));
}

bool TakeHeroHit(engine::Collider& other, GameObject& self,
                 const std::function<void(int, int)>& hit) {
  GameObject& go = other.gameObject();
  if (go.CompareTag(KeySave::BulletKnight)) {
    auto* bullet = go.GetComponent<BulletPlayer>();
    if (!bullet || bullet->numTakeDamage >= bullet->maxTakeDamage) return false;
    // The damage is handed over before TakeDamageDone, so nothing that call changes on the bullet
    // can affect this hit.
    hit(bullet->Damage, bullet->isCrit);
    bullet->TakeDamageDone(self);
    bullet->AddEfectBullet(self);
    return true;
  }
  if (go.CompareTag(KeySave::DamageKnight)) {
    auto* area = go.GetComponent<TakeDamageKnight>();
    if (!area) return false;
    // The area is not told about the hit; its own trigger handler switches it off.
    hit(area->Damage, area->isCrit);
    return true;
  }
  return false;
}

void DeathEffect(Vec3 pos) {
  auto* pools = PoolSpawn::Instance();
  GameObject* ef = pools ? pools->Spawn(PoolType::EfEnemyDie) : nullptr;
  if (ef) ef->transform().set_position(pos);
}

void DropCoins(Vec3 pos, int coinValue) {
  auto* pools = PoolSpawn::Instance();
  if (!pools) return;
  for (int i = 0; i < 3; ++i) {
    GameObject* drop = pools->Spawn(PoolType::ItemBonues);
    // An empty result from the pool ends the burst early, so fewer than three coins may appear.
    if (!drop) break;
    if (auto* item = drop->GetComponent<ItemBonues>())
      item->SetValuesBonues(pos, typeBonues::Gold, coinValue);
    // Begin has already put a coin here; this line also places a drop that has no ItemBonues
    // component.
    drop->transform().set_position(pos);
  }
}

void ShowHitText(engine::World& w, Vec3 pos, int d, int crit) {
  auto* pools = PoolSpawn::Instance();
  GameObject* text = pools ? pools->Spawn(PoolType::txtHit) : nullptr;
  if (!text) return;
  engine::Vec2 p = w.random().insideUnitCircle();
  text->transform().set_position(pos + Vec3{p.x, p.y, 0});
  if (auto* label = text->GetComponent<txtHit>()) label->SetVL(std::to_string(d), crit);
}

void UnitBase::OnEnable() { FightRoster::Join(FightRoster::Of(world()).units, this); }
void UnitBase::OnDisable() { FightRoster::Leave(FightRoster::Of(world()).units, this); }

}  // namespace enemies
