#pragma once
// Next to the hero model's animator: relays the shooting animation's events to the hero.

#include "engine/core/Object.h"

class PlayerControl;

class AnimPlayer : public engine::Component {
 public:
  engine::Ref<PlayerControl> parent;

  void SHoot();
  void SHootDone();

 protected:
  bool OnMessage(std::string_view message) override;
};
