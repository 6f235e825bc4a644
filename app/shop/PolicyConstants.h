#pragma once
// The constants of a shopping policy, printed before the fights (and in the balance report's
// footer) so a reader can recompute every choice of the bot from the report: the fight-power
// estimate's (app/shop/ShopScore.h), the reserves it keeps, and its fight steering's.

#include <string>
#include <utility>
#include <vector>

#include "app/shop/ShopState.h"

namespace grimward::shop {

// Name and value, in a fixed order; none for the policy none (it buys nothing).
std::vector<std::pair<std::string, double>> PolicyConstants(ShopPolicy policy);
// {"name":"basic","fightSeconds":180,...}
std::string PolicyJson(ShopPolicy policy);
// "policy basic: fightSeconds 180, ..."
std::string PolicyText(ShopPolicy policy);

}  // namespace grimward::shop
