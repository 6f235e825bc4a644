#pragma once
// The bot at the master's station: while it can pay, it buys the line with the best fight-power
// gain per coin (app/shop/ShopScore.h), gold lines first, then gem lines; a line whose level
// adds nothing to the fight power (a line at its top) is never bought. Regained health
// counts as health over a fight, so HealthRecovery competes with Health.

#include <optional>

#include "app/shop/Errand.h"

namespace grimward::shop {

// The basic policy's choice at the master, none when nothing is worth buying. Pure.
std::optional<ShopChoice> MasterDecide(const ShopState& s, ShopPolicy policy);
// The state after a master upgrade.
void MasterApply(ShopState& s, const ShopChoice& c);

Errand MasterErrand();

}  // namespace grimward::shop
