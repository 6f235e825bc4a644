#pragma once
// A healing zone: while the hero stands inside and is hurt, it heals a tenth of its maximum
// health every 0.4 s.

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

class PlayerControl;

class BuffHealth : public engine::Component {
 public:
  bool isBuff = false;
  float timeCountDown = 0.5f;
  engine::Ref<PlayerControl> Player;

 protected:
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
