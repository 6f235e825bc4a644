#pragma once
// The line of a lightning bolt, drawn each frame from the bolt to the enemy it jumps to.

#include "engine/core/Object.h"

class LightningLine : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void SetTarget(engine::GameObject* tg);

 protected:
  void Update() override;
};
