#pragma once
// The bot at the heroes panel before Play: it never switches heroes, and upgrades the one it
// plays while it has the gems for a level (gemUnlock each) and the level raises its fight power.

#include <optional>

#include "app/shop/Errand.h"

namespace grimward::shop {

std::optional<ShopChoice> HeroesDecide(const ShopState& s, ShopPolicy policy);
void HeroesApply(ShopState& s, const ShopChoice& c);

Errand HeroesErrand();

}  // namespace grimward::shop
