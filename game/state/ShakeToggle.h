#pragma once
// The settings panel's screen-shake switch: its caption says whether the camera shakes a
// little on a big hit to the hero; a click turns it over and saves it with the other settings.
// Off until the player turns it on.

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class ShakeToggle : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Label> caption;

  static bool On(engine::World& world);
  void Flip();

 protected:
  void OnEnable() override { Show(); }
  void Start() override;

 private:
  void Show();
};
