#pragma once
// A boomerang: flies out to a far point, hangs there, then flies back to where it was
// launched from. Its DamageEnemy hurts the hero; the template hides it.

#include "engine/core/Object.h"

class Bumerang : public engine::Component {
 public:
  float speedBL = 20;
  int Damage = 0;
  int maxTakeDamage = 1;
  int numTakeDamage = 0;
  bool isCrit = false;
  engine::Vec3 vtMove{};
  engine::Vec3 startPos{};
  engine::Vec3 PosTarget{};
  bool MovetoTargetDone = false;
  float timedelayReturn = 0;
  float RuntimedelayReturn = 0;
  bool isMove = false;

  void SetinforBumerang(engine::Vec3 _startPos, engine::Vec3 _vtMove, float _Distan,
                        float _timeDelayReturn, int _Damage, bool _isCrit, int _numDamage);

 protected:
  void Update() override;
};
