#pragma once
// The fight's ends on the home canvas: the won and lost panels say what the fight paid and
// offer Next (won) or Retry (lost) beside Home; Home during a fight asks first
// ("Canvas/ConfirmHome", answered by BtYes or BtNo). Built after the panels exist, laid
// out by the home layout.

#include "engine/core/World.h"

namespace grimward {

void BuildFightPanels(engine::World& w, engine::GameObject& canvas);

}  // namespace grimward
