#pragma once
// The bot's errand at the equipment panel (decisions: app/shop/BackpackShop.h).

#include "app/shop/Errand.h"

namespace grimward::shop {

Errand BackpackErrand();

}  // namespace grimward::shop
