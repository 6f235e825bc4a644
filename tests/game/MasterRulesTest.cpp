// The master's rules as plain functions: the row text and price of every stat at level 0 and at
// the cap, prices in 64 bits, the bonus assigned (not added) per stat.
#include <gtest/gtest.h>

#include "game/progression/UpgradeNPCRules.h"

namespace {

// The text runs from step times level to the same for the next level, even at the cap. CritDamage
// adds a base of 200: at level 50 with step 10 it reads 700% to 710%.
TEST(MasterRules, TextAndPriceOfEveryStatAtTheStartAndTheCap) {
  struct Case {
    typeNPCUpgrade stat;
    int step, level;
    const char* text;
  };
  const Case cases[] = {
      {typeNPCUpgrade::Damage, 10, 0, "X from 0 to 10"},
      {typeNPCUpgrade::Damage, 10, 100, "X from 1000 to 1010"},
      {typeNPCUpgrade::Health, 100, 0, "X from 0 to 100"},
      {typeNPCUpgrade::HealthRecovery, 3, 50, "X from 150 to 153"},
      {typeNPCUpgrade::CritDamage, 10, 0, "X from 200% to 210%"},
      {typeNPCUpgrade::CritDamage, 10, 50, "X from 700% to 710%"},
      {typeNPCUpgrade::CritRate, 1, 0, "X from 0% to 1%"},
      {typeNPCUpgrade::Dodge, 1, 30, "X from 30% to 31%"},
      {typeNPCUpgrade::Resistance, 1, 50, "X from 50 to 51"},
      {typeNPCUpgrade::HeadShot, 1, 10, "X from 10 to 11"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(npc_rules::UpgradeText(c.stat, "X", c.step, c.level), c.text);
  EXPECT_EQ(npc_rules::Price(100, 0), 100);
  // The price is the base times level plus one: 100 × 100 = 10000. Below, 2'000'000'000 × 6 would
  // not fit in an int, and a negative base costs 0.
  EXPECT_EQ(npc_rules::Price(100, 99), 10000);
  EXPECT_EQ(npc_rules::Price(2'000'000'000, 5), INT32_MAX);  // 64 bits, clamped
  EXPECT_EQ(npc_rules::Price(-5, 3), 0);
}

TEST(MasterRules, TheBonusIsAssignedPerStatAndCritDamageStartsAt200) {
  auto rec = [](typeNPCUpgrade stat, int level, int step) {
    InforNPC1 r;
    r.typeItem = stat;
    r.Level = level;
    r.vlIncrease = step;
    return r;
  };
  InforPlayer b =
      npc_rules::Bonus({rec(typeNPCUpgrade::Damage, 3, 10), rec(typeNPCUpgrade::Damage, 1, 5),
                        rec(typeNPCUpgrade::HeadShot, 2, 1)});
  // The first Damage line alone would give 3 × 10 = 30; the second replaces it with 1 × 5, where
  // adding would give 35.
  EXPECT_EQ(b.Damage, 5) << "the later line wins";
  EXPECT_EQ(b.HeadShoot, 2);
  EXPECT_EQ(b.CritDamage, 0) << "no CritDamage line";
  EXPECT_EQ(npc_rules::Bonus({rec(typeNPCUpgrade::CritDamage, 0, 10)}).CritDamage, 200);
  // 2'000'000 × 2'000 is 4'000'000'000, above INT32_MAX, so the bonus stops there instead of
  // wrapping to a negative number.
  EXPECT_EQ(npc_rules::Bonus({rec(typeNPCUpgrade::Health, 2'000'000, 2'000)}).Health, INT32_MAX);
}

}  // namespace
