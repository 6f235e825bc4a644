#pragma once
// What the dragon and the eye pets share, step for step: the growing search sphere, the
// choice and keeping of a target, the flight home or after the hero, the turning, the shot
// cycle on the shot animation's events and the hit effects. Each kind adds its energy: when
// it may start following (MayFollow), how the energy drains and refills (CHeckTimeLife) and
// what a shot does (Attack).
//
// Frame order: CheckEnemy, the animation state, the search sweep, the shot delay,
// CheckTargetAttack, CheckMovetoTarget, CHeckTimeLife, then AfterFrame.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/hud/UITimeLife.h"

class PlayerControl;

class PetMotion : public engine::Component {
 public:
  static constexpr float kSweepSpeed = 60;  // search radius growth per second
  static constexpr float kTurnSpeed = 360;  // degrees per second
  static constexpr float kRestRange = 3;    // refills only this close to its home point
  static constexpr float kLeashSlack = 5;   // beyond limitRange + this the target is dropped
  static constexpr float kKeepSlack = 2;    // a target is kept up to RankCheck + this

  // Follow point near the hero and home point at the station.
  engine::Ref<engine::GameObject> PosHeroes, PosEgg;
  float PosReturnHome = 36;
  engine::Ref<PlayerControl> Player;
  engine::Prefab EFHit;
  std::vector<engine::Ref<engine::GameObject>> ListEFHit;
  engine::Ref<UITimeLife> uiTime;
  bool isFollow = false;
  engine::ClipRef AudShot;
  int Damage = 20;
  engine::Vec3 targetMove{};
  bool isMOve = false;
  engine::Ref<engine::Animator> Anim;
  int oldAnim = 0;
  std::vector<engine::Ref<engine::Collider>> arrEnemy;
  engine::LayerMask layerCheckEnemy = 0;
  engine::Ref<engine::GameObject> targetAttack;
  bool isAttack = false;
  float RankCheck = 30;
  float rangeAttack = 8;
  float DelayAttack = 0;
  float timeDelayAttack = 1.5f;
  float sizeCheckEnemy = 0;
  bool attackDone = true;
  float limitRange = 40;
  engine::Ref<engine::GameObject> Body;
  float speed = 10, tempSpeed = 10;
  engine::Ref<engine::GameObject> PosBullet;
  float rangeWithParent = 0;

  void SetAnim(int _stt);
  void CheckEnemy();
  void CheckTargetAttack();
  void CheckMovetoTarget();
  void RotateWithVector(engine::Vec3 _vtMove);
  void RotatetoTarget(engine::Vec3 _vtmove);
  void RandomAttack();
  virtual void Attack() = 0;
  void AttackDone();
  engine::GameObject* getEFHit();
  void AddEFHit(engine::Vec3 _Pos);
  void ResetTargetAttack();
  void CheckNewNeartTarget();
  virtual void CHeckTimeLife() = 0;
  // Placed at its home point's x and z, on the ground.
  void PlaceAtHome();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  // True when the pet may leave home to follow the hero (its energy is full).
  virtual bool MayFollow() const = 0;
  virtual void AfterFrame() {}
  float dt() const { return world().time().deltaTime(); }
  engine::Vec3 pos() const { return transform().position(); }
  // The hero's position of the follow point, or the pet's own when there is none.
  engine::Vec3 FollowPoint() const;
  bool HeroAtHome() const;

 private:
  void Sweep();
  bool TargetStillGood() const;
  // Flies to its home point; doubles its speed beyond `farther`.
  void FlyHome(float farther);
  void FlyToTargetMove();
};

// On the pet's animated model: forwards the shot animation's events to the pet.
class AnimationPet : public engine::Component {
 public:
  engine::Ref<PetMotion> parent;

 protected:
  bool OnMessage(std::string_view message) override;
};
