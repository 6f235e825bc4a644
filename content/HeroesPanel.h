#pragma once
// The heroes panel's widgets and controller: portraits "PanelHeroes/ParentItem/Hero<i>", the
// chosen hero's name, level, stats and prices, and the buy, upgrade and select buttons. Points
// the hero's heroes-panel slot at it, since the panel's own component sleeps until opened.

#include "engine/core/World.h"

class PanelHeroes;

namespace grimward {

PanelHeroes& BuildHeroesPanel(engine::World& w, engine::GameObject& panel);

}  // namespace grimward
