#pragma once
// The bot's errands at the gift boxes, the lucky wheel and the merchant.

#include "app/shop/Errand.h"

namespace grimward::shop {

// A station's errand with its root, panel and close button filled: "Wheel" gives
// "Stations/StationWheel", "Canvas/PanelNPCWheel" and its "BtClose".
Errand AtStation(const std::string& name, const std::string& station, const std::string& panel);

// Spins while it holds spins, waiting out each turn for its prize.
Errand WheelErrand();
// Opens the lowest closed box while it holds keys, closing the reward panel when it shows.
Errand GiftErrand();
// With a soul and 150 gems, buys the best piece for a slot it has nothing in.
Errand MerchantErrand();

// The merchant's pick: the offer of the largest fight-power gain among the slots that hold
// no piece, if there is a soul and the gems for it.
std::optional<ShopChoice> DecideMerchant(const ShopState& s, ShopPolicy policy);

}  // namespace grimward::shop
