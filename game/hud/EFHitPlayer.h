#pragma once
// The hero's hit overlay images; the scene animates them, the component only lists them.

#include <vector>

#include "engine/core/Object.h"

class EFHitPlayer : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> ListImEF;
};
