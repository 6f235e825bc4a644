#pragma once
// The equipment panel: the hero's view between the six slots, the backpack as a scrolling grid
// of cells, and the stats, sell, merge and hero-stats panels over it, wired to the backpack.
// Every widget has its place here, inside the panel, clear of the top bar and the menu.

#include "content/data/ContentData.h"
#include "engine/core/World.h"
#include "game/progression/BackpackControl.h"

namespace grimward {

void BuildEquipmentPanel(engine::World& w, engine::GameObject& panel, BackpackControl& bp,
                         const ItemsData& items);

// The backpack cell and the stat row, as the panel makes them.
engine::Prefab BackpackCellPrefab(std::vector<engine::Color> frames);
engine::Prefab StatRowPrefab();

}  // namespace grimward
