#pragma once
// A practice target of the tutorial: placed in the scene, not spawned by the wave director.
// It fights like an enemy and takes the same hits and status effects, but pays nothing,
// stays in place when it dies (its body hidden), reports each death to the tutorial and
// stands again at its home point with full health timeResetEnemy seconds after the blow.

#include "game/enemies/EnemyControl.h"

class EnemyTutorial : public EnemyControl {
 public:
  float timeResetEnemy = 10;
  // Game time of the next revival.
  float checktimeResetEnemy = 10;

  // A new life starts at the home point.
  void SetInforHeroes(int _Level) override;

 protected:
  void UpdateDead() override;
  // The sweep holds at RankCheck - 6 instead of starting over, so a hero just past it is
  // never found.
  float SearchRadius() override;
  bool TargetLost(const engine::GameObject& target) const override;
  void OnDeathBlow() override;
  void Die() override;
};
