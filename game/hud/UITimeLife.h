#pragma once
// The life-time bar of a pet.

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class UITimeLife : public engine::Component {
 public:
  engine::Ref<engine::Image> imTimelife;

  void SetimTime(float _time, float _maxTime);
};
