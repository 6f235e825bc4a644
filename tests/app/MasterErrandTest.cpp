// The bot's choice at the master: the best fight-power gain per coin among the lines it can pay,
// gold before gems; nothing above the balance, nothing at the top level, nothing with the none
// policy; regained health valued as health; the plan spends down the balance line by line.
#include <gtest/gtest.h>

#include "app/shop/MasterErrand.h"
#include "app/shop/ShopScore.h"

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
  EXPECT_EQ(c->target, 0) << "damage adds the most power per gold here";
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

// Health regained over a fight counts as health: every 5 s of the reckoned fight brings back
// HealthRecovery, so with the health line dear enough the bot buys recovery instead.
TEST(MasterErrand, RegainedHealthIsWorthHealthOverTheReckonedFight) {
  struct Case {
    int health, recovery, dodge, resistance;
    double enemy, ehp;
  };
  const Case cases[] = {
      {750, 0, -1, 0, 30, 750},
      {750, 3, -1, 0, 30, 750 + 3 * kFightSeconds / kRecoveryEvery},
      {750, 3, 49, 0, 30, (750 + 3 * kFightSeconds / kRecoveryEvery) * 2},
      {750, 0, -1, 10, 30, 750 * 1.5},
      {750, -4, -1, 0, 30, 750},
  };
  for (const Case& c : cases) {
    InforPlayer h{};
    h.Health = c.health;
    h.HealthRecovery = c.recovery;
    h.Dodge = c.dodge;
    h.Resistance = c.resistance;
    EXPECT_NEAR(EffectiveHealth(h, c.enemy), c.ehp, 1e-6) << c.health << " " << c.recovery;
  }
  ShopState s = Start(1000, 0);
  s.master[0].level = 9;  // damage at 1000
  s.master[1].level = 5;  // health at 600 for 100
  auto c = MasterDecide(s, ShopPolicy::basic);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->target, 2) << "recovery at 150 gives back more than 100 health over a fight";
  EXPECT_EQ(c->price, 150);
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
