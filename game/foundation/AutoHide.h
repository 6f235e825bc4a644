#pragma once
// The three components that end an object's life a fixed time after each enabling. The
// wait belongs to the object: hidden earlier, its wait is dropped, and the next enabling
// starts a fresh one.

#include "engine/core/Object.h"
#include "game/foundation/PoolSpawn.h"

// Each time the object is enabled: wait `time` seconds, then return it to its pool.
class AutoHidePool : public engine::Component {
 public:
  PoolType type = PoolType::BulletE;
  float time = 0;

 protected:
  void OnEnable() override;
};

// Each time the object is enabled: wait `time` seconds, then deactivate it.
class AutoHideObj : public engine::Component {
 public:
  float time = 1;

 protected:
  void OnEnable() override;
};

// Each time the object is enabled: wait `time` seconds, then destroy it.
class AutoDestroy : public engine::Component {
 public:
  float time = 1;

 protected:
  void OnEnable() override;
};
