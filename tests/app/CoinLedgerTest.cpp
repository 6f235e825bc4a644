// The balance ledger of one fight: each of the bot's choices is booked to its station's source
// or sink, by currency, and what moved otherwise is the fight's income when it came during the
// fight, "other" when it came at home.
#include <gtest/gtest.h>

#include "app/shop/CoinLedger.h"

namespace {
using namespace grimward::shop;

long long At(const std::vector<std::pair<std::string, long long>>& list, const char* name) {
  for (const auto& [n, v] : list)
    if (n == name) return v;
  ADD_FAILURE() << "no " << name;
  return -1;
}

TEST(CoinLedger, BooksEachChoiceToItsStationAndTheRestToTheFightOrOther) {
  const std::vector<CoinMove> moves{
      {"backpack", Phase::Home, 0, 80},   // a piece sold
      {"heroes", Phase::Home, 0, -400},   // the hero upgraded
      {"wheel", Phase::Fight, 0, 50},     // a gem prize
      {"gift", Phase::Fight, 1000, 10},   // a box opened
      {"master", Phase::Fight, -300, 0},  // a gold line
      {"master", Phase::Fight, 0, -100},  // a gem line
      {"merchant", Phase::Fight, 0, -150},
      {"dragon", Phase::Fight, -800, 0},
      {"eye", Phase::Fight, -100, 0},
      {"missions", Phase::Home, 1000, 0},  // the login calendar
  };
  // At home 25 gold came from nowhere the bot touched; the fight paid 95 gold and took 7 gems.
  Coins window{500, 600};
  Coins fightStart{window.gold + 1000 + 25, window.gems + 80 - 400};
  Coins fightEnd{fightStart.gold + 1000 - 300 - 800 - 100 + 95,
                 fightStart.gems + 50 + 10 - 100 - 150 - 7};
  FightLedger l;
  Book(l, moves, window, fightStart, fightEnd);
  struct Case {
    const CoinAccount* account;
    bool earned;
    const char* name;
    long long want;
  } cases[] = {
      {&l.gold, true, "fight", 95},      {&l.gold, true, "gift", 1000},
      {&l.gold, true, "login", 1000},    {&l.gold, true, "other", 25},
      {&l.gold, false, "master", 300},   {&l.gold, false, "dragon", 800},
      {&l.gold, false, "eye", 100},      {&l.gold, false, "bridge", 0},
      {&l.gold, false, "other", 0},      {&l.gems, true, "fight", 0},
      {&l.gems, true, "sold", 80},       {&l.gems, true, "wheel", 50},
      {&l.gems, true, "gift", 10},       {&l.gems, true, "other", 0},
      {&l.gems, false, "hero", 400},     {&l.gems, false, "master", 100},
      {&l.gems, false, "merchant", 150}, {&l.gems, false, "other", 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(At(c.earned ? c.account->earned : c.account->spent, c.name), c.want)
        << (c.earned ? "earned " : "spent ") << c.name;
}

TEST(CoinLedger, JsonListsEveryNameInOrder) {
  FightLedger l;
  l.map = 2;
  l.attempt = 3;
  l.homeSeconds = 12.5;
  l.stationSeconds = 30.25;
  l.maxHealth = 750;
  l.gold.Earned("fight") = 95;
  l.gems.Spent("hero") = 400;
  EXPECT_EQ(LedgerJson(l),
            "{\"map\":2,\"attempt\":3,\"homeSeconds\":12.5,\"stationSeconds\":30.25,"
            "\"maxHealth\":750,\"gold\":{\"earned\":{\"fight\":95,\"gift\":0,\"login\":0,"
            "\"other\":0},\"spent\":{\"master\":0,\"dragon\":0,\"eye\":0,\"bridge\":0,"
            "\"other\":0}},\"gems\":{\"earned\":{\"fight\":0,\"sold\":0,\"missions\":0,"
            "\"wheel\":0,\"gift\":0,\"other\":0},\"spent\":{\"hero\":400,\"master\":0,"
            "\"merchant\":0,\"other\":0}}}");
}

}  // namespace
