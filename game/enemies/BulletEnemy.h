#pragma once
// An enemy projectile: flies by its motion law and bursts on the hero, going back to its own
// pool. The hero's trigger handler reads Damage and isCrit.

#include <vector>

#include "game/hero/InforBullet.h"

class BulletEnemy : public InforBullet {
 public:
  PoolType typePoolBullets = PoolType::BulletE;
  std::vector<engine::Ref<engine::GameObject>> ListimBL;

  // Shows look _id alone; an id outside the looks leaves the projectile as it is.
  void SetTypeImageBL(int _id);

 protected:
  void Update() override { MoveBullet(); }
  void OnTriggerEnter(engine::Collider& other) override;
};
