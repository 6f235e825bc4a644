#pragma once
// The heroes panel's widgets and controller: portraits "PanelHeroes/HeroList/ParentItem/Hero<i>"
// (each drawn from its hero's model, figures in roster order), the
// chosen hero's name, level, stats and prices, and the buy, upgrade and select buttons. Points
// the hero's heroes-panel slot at it, since the panel's own component sleeps until opened.

#include <vector>

#include "content/data/ContentData.h"
#include "engine/core/World.h"

class PanelHeroes;

namespace grimward {

PanelHeroes& BuildHeroesPanel(engine::World& w, engine::GameObject& panel,
                              std::vector<Visual> figures = {});

}  // namespace grimward
