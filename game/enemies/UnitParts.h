#pragma once
// Steps shared by the enemy and the boss units.

#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/enemies/EnemyRules.h"
#include "game/hud/UIHealth.h"

namespace enemies {

// What an enemy and a boss have alike: their template references and values, the state of a
// life, the status effects and the death. Each unit pays its own kill in Die.
class UnitBase : public engine::Component {
 public:
  // Template values. The unit's stats are set from its data record, which holds their
  // defaults; a unit built by hand sets those it uses.
  int HealthDefault = 0;
  float RankCheck = 0;
  float rangeAttack = 0;
  float timeDelayAttack = 0;
  float timerandomPos = 0;
  bool canMove = false;
  bool isDelayDie = false;
  int idIMBL = 0;
  engine::LayerMask layerCheckEnemy = 0;
  engine::Ref<engine::MeshRenderer> MeshEnemy;
  engine::Ref<engine::Animator> Anim;
  engine::Ref<engine::GameObject> Body;
  engine::Ref<engine::GameObject> PosBullet;
  engine::Ref<UIHealth> UIHealthCOntrol;
  engine::Ref<engine::Collider> Col;
  engine::Ref<engine::NavAgent> navMesh;
  engine::Ref<engine::GameObject> Container;

  // State.
  int LevelEnemy = 0;
  int MaxHealth = 0;
  int Health = 0;
  float timeStun = 0;
  engine::MaterialRef newMater;
  engine::MaterialRef DefaultMater;
  float timeFire = 0;
  bool isHitGold = false;
  float runtimeRecovery = kRecoveryTime;
  engine::Ref<engine::GameObject> targetAttack;
  std::vector<engine::Ref<engine::Collider>> arrEnemy;
  float sizeCheckEnemy = 0;
  bool isMOve = false;
  bool isAttack = false;
  bool attackDone = true;
  float DelayAttack = 0;
  int oldAnim = 0;
  engine::Vec3 targetMove{};
  engine::Vec3 DefaultPos{};
  engine::Vec3 randomPos{};
  float checktimerandomPos = 0;
  bool isDie = false;

  void GetSkillStun(float _time, engine::MaterialRef _m);
  void GetSkillFire(float _time, const engine::MaterialRef& _m);
  void GetSkillGold() { isHitGold = true; }

 protected:
  // Derived units that keep their own call these first: they list the unit in the fight.
  void OnEnable() override;
  void OnDisable() override;
  void SetAnim(int state);
  // The per-frame status step: the full heal when the recovery timer runs out, the stun (held
  // in place, frozen clip, stun material) or the walk to targetMove, and the burn timer.
  // True while stunned: the unit does nothing else this frame.
  bool StepStatus(float dt);
  virtual void SetDestination(engine::Vec3 p) = 0;
  // The death check, once per life (a second killing hit in the same step does nothing): at
  // health 0 or below the unit is dying, its collider off, its agent stopped and its death
  // clip (animator state dieState) playing; Die runs 1 s later (isDelayDie) or at once.
  void CHeckDie(int dieState);
  // The removal: the unit's own rewards, after LeaveFight.
  virtual void Die() = 0;

  // Steps a unit kind may change (a practice target does).
  // Each frame while dying or dead; the unit does nothing else then.
  virtual void UpdateDead() {}
  // This frame's sphere-query radius; may first lower sizeCheckEnemy.
  virtual float SearchRadius() { return sizeCheckEnemy; }
  // After the query: the next radius (with no target it sweeps up from 0 at 120 units/s to
  // 30, 60 units/s beyond, and starts over past RankCheck; a held target keeps it near 0).
  virtual void GrowSearch(float dt);
  // True when a held target is no longer one to keep (checked before the leash).
  virtual bool TargetLost(const engine::GameObject& /*target*/) const { return false; }
  // The chase's test of a held target (the enemy measures in 3D, the boss on the ground):
  // past the leash, limitRange from the home point, it is let go.
  virtual bool PastLeash(engine::Vec3 target) const = 0;
  // Close enough to attack instead of walking on.
  virtual bool InReach(engine::Vec3 target) const = 0;
  // After letting go of a target past the leash.
  virtual void OnLetGo() {}
  // Starts an attack when the attack timer allows it.
  virtual void RandomAttack() = 0;
  // Where a wanderer goes next, from its home point.
  virtual engine::Vec3 WanderOffset(engine::Random& rng) const = 0;
  // After a unit that stands has turned to a new random way.
  virtual void OnTurnOnTheSpot() {}
  // The death blow, once per life, right before the removal is scheduled.
  virtual void OnDeathBlow() {}
  // The removal's first steps: the death burst where the unit stands, then inactive and
  // detached from the wave director. Returns where it stood.
  engine::Vec3 LeaveFight();

  // The search: the hero-layer colliders within radius, and the first of them as the target.
  void Search(float radius);
  void TakeFirstFound();
  // With a target: let go of it when lost or past the leash (walking back to the wander
  // point), attack and turn to it in reach, else walk to it.
  void ChaseTarget(engine::GameObject& target);
  // The timers of the attack and the wander, then a new wander point when one is due.
  void StepWander(float dt);
  // With no target and the wander timer out: a new point near home for a walker (a turn on
  // the spot for one that stands), and the next wait, timerandomPos +- 0.8 s.
  void RandomPos();
  // Turns the Body toward the horizontal part of v.
  void RotateWithVector(engine::Vec3 v);
};

float HorizontalDistance(engine::Vec3 a, engine::Vec3 b);
// A held target to let go of: inactive, its collider off, or farther than reach from self.
bool TargetGone(const engine::GameObject& target, engine::Vec3 self, float reach);
// Turns body toward the horizontal part of v, at most 360 degrees per second.
void TurnBody(engine::GameObject* body, engine::Vec3 v, float dt);
// A hero bullet (while it can still hurt) or hero damage area entering the unit self:
// hit(damage, crit) is called; a bullet is then told it hit. False for anything else.
bool TakeHeroHit(engine::Collider& other, engine::GameObject& self,
                 const std::function<void(int damage, int crit)>& hit);
// The death burst at pos.
void DeathEffect(engine::Vec3 pos);
// Three coin pickups of the given value bursting from pos.
void DropCoins(engine::Vec3 pos, int coinValue);
// A hit text with the damage at pos plus a random offset in the unit disc.
void ShowHitText(engine::World& w, engine::Vec3 pos, int d, int crit);

}  // namespace enemies
