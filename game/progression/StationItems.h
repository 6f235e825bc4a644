#pragma once
// What the wheel and the merchant need of the backpack: its item list and the purchase of a
// new piece. One place, so the stations reach the backpack the same way.

#include <string>

#include "engine/core/World.h"

namespace stations {

int ItemCount();
std::string ItemIcon(int idItem);
// Adds a new piece of item idItem at the level to the backpack and saves; false when the item
// does not exist.
bool BuyItem(engine::World& world, int idItem, int level);

}  // namespace stations
