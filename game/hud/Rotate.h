#pragma once
// Spins its object about the vertical axis, whatever its tilt was.

#include "engine/core/Object.h"

class Rotate : public engine::Component {
 public:
  float speed = 180;  // degrees per second
  float angle = 0;    // accumulated yaw, degrees

 protected:
  void Update() override;
};
