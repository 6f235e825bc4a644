#pragma once
// The fight's boss bar at the top of the screen: while a boss stands in the arena it shows the
// boss's name and its health, and hides when none does. It only reads the boss, and looks for
// one a few times a second, so the fight itself does not change with it.

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class BaseBoos;

class BossHealthTop : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // shown while a boss is up
  engine::Ref<engine::Image> fill;        // filled to the boss's health
  engine::Ref<engine::Label> name;
  float lookEvery = 0.25f;  // seconds between looks for a new boss

  // "BossWindMage" reads "Wind Mage".
  static std::string NameOf(std::string_view objectName);

 protected:
  void Update() override;

 private:
  engine::Ref<BaseBoos> boss_;
  float sinceLook_ = 1e9f;
};
