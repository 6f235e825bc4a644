#pragma once
// The bot at a toll bridge: a bridge whose far side holds a healing zone is worth its toll
// (the fight steering goes there to heal once it is open), so the bot pays it off as soon as
// its gold covers the whole toll, by standing in the bridge's zone until the wall is gone. The
// gold errands before it leave that toll untouched (SpendableGold). A bridge with nothing
// behind it that the bot uses is never paid.

#include <optional>

#include "app/shop/Errand.h"

namespace grimward::shop {

// A healing zone this near a bridge's wall, on its far side from the toll zone, is what the
// bridge opens the way to.
inline constexpr float kHealBehind = 8;

// The gold the errands may spend on other things: the balance less the toll of every bridge
// the bot is about to pay off.
long long SpendableGold(const ShopState& s);

// The basic policy's choice at bridge `id`, none when it is not worth its toll. Pure.
std::optional<ShopChoice> DecideBridge(const ShopState& s, ShopPolicy policy, int id);
void ApplyBridge(ShopState& s, const ShopChoice& c);

// The errand of the scene's bridge `id` ("World/Bridges/Bridge<id>", zone "ColBridge").
Errand BridgeErrand(int id);

}  // namespace grimward::shop
