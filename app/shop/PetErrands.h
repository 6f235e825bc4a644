#pragma once
// The bot at the dragon and eye stations. Both weigh a purchase by the fight power it adds per
// gold, as at the master: a pet's damage per second times the root of the hero's effective
// health (app/shop/ShopScore.h). A dragon deals half the hero's damage every 1.5 s while out
// (timeLife seconds, then 10 s on its egg); an eye deals its shot every 1.5 s while its pool
// lasts and refills at home, so it is out 1.5 R / (1.5 R + S) of the time (S its shot, R its
// refill per second): its energy line adds no damage, only longer trips.
//
// The rules: with the station open (player level), the dragon station unlocks the cheapest
// dragon the bot can afford (the first unlock also puts it in use), then upgrades the dragon in
// use while the gold covers three times the price; the eye station takes every free line
// first (their level-0 price is 0), then the damage or recovery line with the more power per
// gold while the gold covers twice its price.

#include <array>
#include <optional>

#include "app/shop/Errand.h"

namespace grimward::shop {

// The gold in hand, as a multiple of the price, before the dragon or an eye line is upgraded.
inline constexpr long long kDragonUpgradeReserve = 3, kEyeUpgradeReserve = 2;

double DragonDps(const InforPlayer& hero, float timeLife);
double EyeDps(const InforPlayer& hero, int lvDamage, int lvRecovery);

std::optional<ShopChoice> DecideDragon(const ShopState& s, ShopPolicy p);
std::optional<ShopChoice> DecideEye(const ShopState& s, ShopPolicy p);
void ApplyDragon(ShopState& s, const ShopChoice& c);
void ApplyEye(ShopState& s, const ShopChoice& c);

Errand DragonErrand();
Errand EyeErrand();

}  // namespace grimward::shop
