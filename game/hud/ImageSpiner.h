#pragma once
// Turns an image about the screen axis; negative speeds turn clockwise (a loading spinner).

#include "engine/core/Object.h"

class ImageSpiner : public engine::Component {
 public:
  float speed = -200;                   // degrees per second
  engine::Ref<engine::GameObject> rtf;  // the image turned (this object if unset)

 protected:
  void Update() override;
};
