#include "content/ShakeSetting.h"

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/state/ShakeToggle.h"

namespace grimward {

void AddShakeToggle(engine::World& w, engine::GameObject& settingsPanel) {
  engine::GameObject& go = w.CreateEmpty("BtShake", &settingsPanel.transform());
  // Between the sliders (y 0 and 120) and the buttons along the bottom (y -180).
  go.transform().rect = engine::RectData{{}, {440, 70}, {0.5f, 0.5f}};
  go.transform().set_localPosition({0, -90, 0});
  auto& label = go.AddComponent<engine::Label>();
  label.fontSize = 36;
  auto& toggle = go.AddComponent<ShakeToggle>();
  toggle.button = engine::RefTo(go.AddComponent<engine::Button>());
  toggle.caption = engine::RefTo(label);
}

}  // namespace grimward
