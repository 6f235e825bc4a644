#pragma once
// The screen-shake switch of the settings panel, under the volume sliders.

#include "engine/core/Object.h"

namespace grimward {

void AddShakeToggle(engine::World& w, engine::GameObject& settingsPanel);

}  // namespace grimward
