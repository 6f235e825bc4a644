#pragma once
// Keeps its object upright on the screen canvas however its parents turn (a wheel's labels
// stay readable at the bottom of the wheel and while it spins).

#include "engine/core/Object.h"

class KeepUpright : public engine::Component {
 protected:
  void Start() override;
  void Update() override;
};
