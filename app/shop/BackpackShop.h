#pragma once
// The bot's backpack: what it sees of the owned and equipped pieces, and what a careful player
// does with them at home before a fight, in this order:
//   1. merge: while three pieces alike are in the backpack, one fast merge (it merges all);
//   2. equip: per slot, the piece that raises the fight power most, when it beats the one worn;
//   3. sell: every piece whose slot is worn by a piece of another item (copies of the worn item
//      stay as merge fodder).
// The whole backpack is seen: the grid is scrolled to a cell before it is tapped
// (app/shop/ListScroll.h). Pure functions of the state.

#include <optional>
#include <vector>

#include "game/progression/ReadDataItem.h"

namespace grimward::shop {

struct ShopState;
struct ShopChoice;
enum class ShopPolicy;

struct BackpackShop {
  bool present = false;  // a backpack is in the scene
  std::vector<ReadDataItem> buy, used;
};

// The fight power the hero would have with `piece` worn in its slot instead of what is worn.
double PowerWith(const ShopState& s, const ReadDataItem* piece, int slot);

std::optional<ShopChoice> DecideBackpack(const ShopState& s, ShopPolicy policy);
void ApplyBackpack(ShopState& s, const ShopChoice& c);

}  // namespace grimward::shop
