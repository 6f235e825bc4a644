// The bot's choice at the master: the best fight-power gain per coin among the lines it can pay,
// gold before gems; nothing above the balance, nothing at the top level, nothing that adds no
// power, nothing with the none policy; the plan spends down the balance line by line.
#include <gtest/gtest.h>

#include "app/shop/MasterErrand.h"

namespace {
using namespace grimward::shop;

ShopState Start(long long gold, long long gems) {
  ShopState s;
  s.gold = gold;
  s.gems = gems;
  s.hero.Damage = 115;
  s.hero.Health = 750;
  s.hero.CritDamage = 200;
  s.hero.CritRate = 5;
  s.hero.Dodge = 3;
  s.hero.Resistance = 3;
  s.master = {{typeNPCUpgrade::Damage, 0, 100, 10, 100, CoinUpgrade::Gold},
              {typeNPCUpgrade::Health, 0, 100, 100, 100, CoinUpgrade::Gold},
              {typeNPCUpgrade::HealthRecovery, 0, 50, 3, 150, CoinUpgrade::Gold},
              {typeNPCUpgrade::CritDamage, 0, 50, 10, 5, CoinUpgrade::Gem},
              {typeNPCUpgrade::HeadShot, 9, 10, 1, 100, CoinUpgrade::Gem}};
  return s;
}

TEST(MasterErrand, ChoosesTheBestGainPerCoinWithinTheBalance) {
  EXPECT_FALSE(MasterDecide(Start(99, 4), ShopPolicy::basic)) << "nothing affordable";
  EXPECT_FALSE(MasterDecide(Start(1000, 1000), ShopPolicy::none));
  auto c = MasterDecide(Start(100, 0), ShopPolicy::basic);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->station, "master");
  EXPECT_EQ(c->action, "upgrade");
  EXPECT_EQ(c->price, 100);
  EXPECT_EQ(c->coin, CoinUpgrade::Gold);
  EXPECT_EQ(c->level, 1);
  EXPECT_NE(c->target, 2) << "health recovery adds no fight power";
  // Gems only: the gem line.
  auto g = MasterDecide(Start(0, 5), ShopPolicy::basic);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->target, 3);
  EXPECT_EQ(g->coin, CoinUpgrade::Gem);
  // A line at its top is never chosen (head shot 10/10 after one buy at 1000 gems).
  ShopState s = Start(0, 100000);
  s.master[3].level = 50;
  auto h = MasterDecide(s, ShopPolicy::basic);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->target, 4);
  EXPECT_EQ(h->price, 1000);
  MasterApply(s, *h);
  EXPECT_FALSE(MasterDecide(s, ShopPolicy::basic));
}

TEST(MasterErrand, ThePlanSpendsTheBalanceAndNeverGoesBelowZero) {
  std::vector<Errand> errands{MasterErrand()};
  ShopState s = Start(5500, 60);
  std::vector<ShopChoice> plan = Plan(s, ShopPolicy::basic, errands, Phase::Fight);
  ASSERT_FALSE(plan.empty());
  for (const ShopChoice& c : plan) {
    MasterApply(s, c);
    EXPECT_GE(s.gold, 0);
    EXPECT_GE(s.gems, 0);
  }
  EXPECT_FALSE(MasterDecide(s, ShopPolicy::basic)) << "it stops when nothing is affordable";
  EXPECT_LT(s.gems, 5 * (s.master[3].level + 1));
}

}  // namespace
