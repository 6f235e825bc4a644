#pragma once
// The backpack on GameRoot: its item list, level frames and stat rows from items.json, and the
// equipment panel's widgets wired to it.

#include "content/data/ContentData.h"
#include "engine/core/World.h"
#include "game/progression/BackpackControl.h"

namespace grimward {

// The item list as the backpack reads it: an item's index is its id.
std::vector<DataItem> BackpackItems(const ItemsData& items);

// Adds the backpack to root and fills its data.
BackpackControl& BuildBackpack(engine::GameObject& root, const ItemsData& items);

}  // namespace grimward
