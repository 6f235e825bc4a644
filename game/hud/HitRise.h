#pragma once
// The hit number's own motion: from each enabling it rises and fades out over its life.

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class HitRise : public engine::Component {
 public:
  engine::Ref<engine::Label> label;
  float riseSpeed = 1.5f;  // units per second
  float life = 0.8f;       // seconds to fade out
  float age = 0;

 protected:
  void OnEnable() override;
  void Update() override;
};
