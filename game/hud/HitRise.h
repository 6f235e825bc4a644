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
  // How far apart numbers rising together drift sideways (units per second).
  float spread = 1.2f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float drift_ = 0;     // sideways speed of this rise
  int rises_ = Next();  // how often this number rose, for a drift of its own each time
  static int Next() {
    static int made = 0;
    return made += 3;
  }
};
