/*
 * Splits the change of gold and gems over one fight into named sources and sinks, and prints the
 * result as JSON. Book files the measured moves under their stations while taking them out of the
 * home or fight total, then files what remains of each total. Names reach the lists through Entry,
 * which relies on the fixed lists that Named lays out.
 */
#include "app/shop/CoinLedger.h"

#include "app/Autoplay.h"

namespace grimward::shop {

namespace {

// Needs a non-empty list: a name that is not in it, such as "dragon" among the gem sinks, falls
// through to the last entry.
long long& Entry(std::vector<std::pair<std::string, long long>>& list, const std::string& name) {
  for (auto& [n, v] : list)
    if (n == name) return v;
  return list.back().second;  // "other", always last
}

CoinAccount Named(std::initializer_list<const char*> earned,
                  std::initializer_list<const char*> spent) {
  CoinAccount a;
  for (const char* n : earned) a.earned.emplace_back(n, 0);
  for (const char* n : spent) a.spent.emplace_back(n, 0);
  return a;
}

// A station's name for what it paid or charged, by currency.
std::string GoldSource(const std::string& station) {
  return station == "missions" ? "login" : station;
}
std::string GemSource(const std::string& station) {
  // Gems from "login" are filed under "missions", while GoldSource does the reverse, since each
  // account has just one of the two names.
  return station == "backpack" ? "sold" : station == "login" ? "missions" : station;
}
std::string GemSink(const std::string& station) { return station == "heroes" ? "hero" : station; }

// The sign picks the side: a gain goes to the source, a loss to the sink as a positive amount, and
// zero touches neither.
void Move(CoinAccount& a, long long change, const std::string& source, const std::string& sink) {
  if (change > 0) a.Earned(source) += change;
  if (change < 0) a.Spent(sink) += -change;
}

std::string ListJson(const std::vector<std::pair<std::string, long long>>& list) {
  std::string out = "{";
  for (std::size_t i = 0; i < list.size(); ++i)
    out += (i ? ",\"" : "\"") + list[i].first + "\":" + std::to_string(list[i].second);
  return out + "}";
}

std::string AccountJson(const CoinAccount& a) {
  return "{\"earned\":" + ListJson(a.earned) + ",\"spent\":" + ListJson(a.spent) + "}";
}

}  // namespace

long long& CoinAccount::Earned(const std::string& source) { return Entry(earned, source); }
long long& CoinAccount::Spent(const std::string& sink) { return Entry(spent, sink); }

CoinAccount GoldAccount() {
  return Named({"fight", "gift", "login", "other"}, {"master", "dragon", "eye", "bridge", "other"});
}

CoinAccount GemAccount() {
  return Named({"fight", "sold", "missions", "wheel", "gift", "other"},
               {"hero", "master", "merchant", "other"});
}

void Book(FightLedger& l, const std::vector<CoinMove>& moves, Coins windowStart, Coins fightStart,
          Coins fightEnd) {
  Coins home{fightStart.gold - windowStart.gold, fightStart.gems - windowStart.gems};
  Coins fight{fightEnd.gold - fightStart.gold, fightEnd.gems - fightStart.gems};
  for (const CoinMove& m : moves) {
    Move(l.gold, m.gold, GoldSource(m.station), m.station);
    Move(l.gems, m.gems, GemSource(m.station), GemSink(m.station));
    Coins& window = m.phase == Phase::Home ? home : fight;
    // Taking a move out leaves what the bot did not choose: if gold goes from 100 to 130 in the
    // fight and a bridge took 60, the rest is 30 + 60 = 90, booked as earned by the fight.
    window.gold -= m.gold;
    window.gems -= m.gems;
  }
  Move(l.gold, home.gold, "other", "other");
  Move(l.gems, home.gems, "other", "other");
  // A leftover loss goes to "other", as neither account has a sink for the fight.
  Move(l.gold, fight.gold, "fight", "other");
  Move(l.gems, fight.gems, "fight", "other");
}

std::string LedgerJson(const FightLedger& l) {
  return "{\"map\":" + std::to_string(l.map) + ",\"attempt\":" + std::to_string(l.attempt) +
         ",\"homeSeconds\":" + ReportNumber(l.homeSeconds) +
         ",\"stationSeconds\":" + ReportNumber(l.stationSeconds) +
         ",\"maxHealth\":" + std::to_string(l.maxHealth) + ",\"gold\":" + AccountJson(l.gold) +
         ",\"gems\":" + AccountJson(l.gems) + "}";
}

}  // namespace grimward::shop
