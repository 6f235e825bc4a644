#pragma once
// The settings panel: two volume sliders (10 = full volume), a close and a contact button.

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class PanelSettings : public engine::Component {
 public:
  engine::Ref<engine::Slider> SliderSound, SliderMusic;
  engine::Ref<engine::Button> btClose, contactBtn;

  void GetDataSettings();
  void CHangeSound();
  void CHangeMusic();
  // Hides the panel and clicks; the scene also wires the close button to the game
  // controller's HidePanelSettings, which gives the hero back its walking.
  void CloseSettings();
  void SendEmail();

 protected:
  void OnEnable() override { GetDataSettings(); }
  void Start() override;

 private:
  void StoreLevel(const char* key, const engine::Ref<engine::Slider>& slider);
};
