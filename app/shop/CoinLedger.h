#pragma once
// Where a fight's gold and gems came from and where they went, for the balance command's
// tables (docs/balance.md). The bot's own choices are measured one by one, before and after
// each (a CoinMove); what moved otherwise is the fight's (kills, bosses) when it came during
// the fight, and "other" when it came at home.

#include <string>
#include <utility>
#include <vector>

#include "app/shop/Errand.h"

namespace grimward::shop {

// What one of the bot's choices moved: its station, and the change of each balance.
struct CoinMove {
  std::string station;
  Phase phase = Phase::Home;
  long long gold = 0, gems = 0;
};

struct Coins {
  long long gold = 0, gems = 0;
};

// Amounts by source and by sink, each list in a fixed order with every name present.
struct CoinAccount {
  std::vector<std::pair<std::string, long long>> earned, spent;
  long long& Earned(const std::string& source);
  long long& Spent(const std::string& sink);
};

// The names, in order: gold comes from the fight, the gift boxes, the login calendar and
// missions, or elsewhere ("other"), and goes to the master, the dragons, the eye, the bridges
// or elsewhere; gems come from the fight, pieces sold, missions, the wheel, the gift boxes or
// elsewhere, and go to the heroes, the master, the merchant or elsewhere.
CoinAccount GoldAccount();
CoinAccount GemAccount();

struct FightLedger {
  int map = 0, attempt = 1;
  double homeSeconds = 0;     // from the start of the shopping at home to the fight's start
  double stationSeconds = 0;  // from the fight's start until the stations were behind the hero
  int maxHealth = 0;          // the hero's, as it left the stations
  CoinAccount gold = GoldAccount(), gems = GemAccount();
};

// Books the moves of one fight (those at home and those at its stations) and what moved
// otherwise: between the window's start (the previous fight's end) and the fight's start, and
// during the fight.
void Book(FightLedger& ledger, const std::vector<CoinMove>& moves, Coins windowStart,
          Coins fightStart, Coins fightEnd);

// {"map":0,"attempt":1,"homeSeconds":12.5,"stationSeconds":30.1,"maxHealth":750,
//  "gold":{"earned":{"fight":95,...},"spent":{"master":300,...}},"gems":{...}}
std::string LedgerJson(const FightLedger& l);

}  // namespace grimward::shop
