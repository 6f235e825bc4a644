#pragma once
// The report's account of what the bot bought before a map's fight.

#include <string>
#include <vector>

#include "app/shop/ShopState.h"

namespace grimward::shop {

// A JSON string of any text: quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& s);

// [{"station":"master","action":"upgrade","target":0,"level":3,"price":300,"coin":"Gold"},...]
// ("coin" null when nothing was paid; "prize" follows "coin" when a draw gave something).
std::string BoughtJson(const std::vector<ShopChoice>& bought);
// "bought none", or "bought master upgrade 0 to level 3 for 300 Gold, heroes select 1 to
// level 1 for nothing, ..." (a prize as " won PRIZE").
std::string BoughtText(const std::vector<ShopChoice>& bought);

}  // namespace grimward::shop
