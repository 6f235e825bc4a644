#pragma once
// Things that sit between the combatants: the hole trap, the hero's damage area, the
// enemies' damage area and the stone marker.

#include <vector>

#include "engine/physics/Physics.h"

// Catches one object within its reach and drags it toward its centre, up to 3 units.
class TrapHole : public engine::Component {
 public:
  engine::LayerMask layerCheckEnemy = 0;
  float RankCheck = 30;
  std::vector<engine::Ref<engine::Collider>> arrEnemy;
  engine::Ref<engine::Collider> targetAttack;

 protected:
  void Update() override;
};

// The hit zone of the hero's explosive and electric bullets and of the eye pet's laser.
// Enemies read Damage and isCrit when they touch it; it disarms on its first contact.
class TakeDamageKnight : public engine::Component {
 public:
  int Damage = 0;
  int isCrit = 0;
  int NumDamage = 0;  // not read

  void SetInforTakeDamage(engine::Vec3 _startPos, int _Damage, int _numDamage, int _isCrit);

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

// An enemy damage area; the hero's trigger handler applies Damage.
class DamageEnemy : public engine::Component {
 public:
  int Damage = 0;
  void SetInfor(int _dmg, float _range);
  void SetDamage(int _dmg) { Damage = _dmg; }
};

// Marks a stone; no behaviour.
class TrapStone : public engine::Component {};
