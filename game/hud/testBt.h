#pragma once
// Developer panel with the hero's one-hit and immortal switches. Built into developer builds
// only (GRIMWARD_DEV_TOOLS): players must not reach these cheats.

#if GRIMWARD_DEV_TOOLS

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class testBt : public engine::Component {
 public:
  engine::Ref<engine::Button> btOneHit, btimmortal;
  engine::Ref<engine::Label> txtOneHit, txtimmortal;

  static constexpr float kImmortalWindow = 10000;  // seconds

  void ClickOneHit();
  void ClickImmortal();

 protected:
  void Start() override;
};

#endif
