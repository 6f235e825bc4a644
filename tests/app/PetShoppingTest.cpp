// The bot's choices at the dragon and eye stations, on plain states.
#include <gtest/gtest.h>

#include "app/shop/PetErrands.h"

namespace {

using namespace grimward::shop;

// Checks the buying rules for dragons and the eye, and the damage formulas behind them, on a
// hand-built state with no scene running. Each test starts from the state made here, with both
// stations open and two locked dragons at 800 and 2000, then sets the gold, asks for a decision
// and applies it before asking again. Gold starts unset here, so each buying test sets its own.
ShopState Base() {
  ShopState s;
  s.hero.Damage = 100;
  s.hero.Health = 1000;
  s.pets.dragonOpen = s.pets.eyeOpen = s.pets.eye = true;
  s.pets.dragons = {{0, true, false, 800, 1, 20, 4}, {1, true, false, 2000, 1, 20, 4}};
  return s;
}

TEST(PetShopping, TheCheapestAffordableDragonIsUnlockedThenUpgradedWithAReserve) {
  ShopState s = Base();
  s.gold = 799;
  EXPECT_FALSE(DecideDragon(s, ShopPolicy::basic));
  s.gold = 2500;
  auto c = DecideDragon(s, ShopPolicy::basic);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->action, "unlock");
  EXPECT_EQ(c->target, 0);
  EXPECT_EQ(c->price, 800);
  ApplyDragon(s, *c);
  EXPECT_TRUE(s.pets.dragons[0].inUse) << "the first unlock puts it in use";
  EXPECT_EQ(s.gold, 1700);
  // Level 1 costs 1500: only with three times that in hand.
  EXPECT_FALSE(DecideDragon(s, ShopPolicy::basic));
  // Exactly three times 1500 is enough. The second dragon at 2000 is affordable too, yet upgrading
  // the one in use comes first.
  s.gold = 4500;
  c = DecideDragon(s, ShopPolicy::basic);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->action, "upgrade");
  EXPECT_EQ(c->level, 2);
  EXPECT_EQ(c->price, 1500);
  ApplyDragon(s, *c);
  EXPECT_FLOAT_EQ(s.pets.dragons[0].timeLife, 24);
}

TEST(PetShopping, NothingIsBoughtAtALockedStationOrWithPolicyNone) {
  ShopState s = Base();
  // Plenty of gold, so a refusal can only come from the policy or, further down, from the locked
  // stations.
  s.gold = 100000;
  EXPECT_FALSE(DecideDragon(s, ShopPolicy::none));
  EXPECT_FALSE(DecideEye(s, ShopPolicy::none));
  s.pets.dragonOpen = s.pets.eyeOpen = false;
  EXPECT_FALSE(DecideDragon(s, ShopPolicy::basic));
  EXPECT_FALSE(DecideEye(s, ShopPolicy::basic));
}

TEST(PetShopping, TheEyeTakesEveryFreeLineFirstThenTheMorePowerPerGold) {
  ShopState s = Base();
  s.gold = 0;
  std::vector<std::string> lines;
  // The loop ends only because ApplyEye raises the level of the line taken, after which that line
  // is no longer free.
  while (auto c = DecideEye(s, ShopPolicy::basic)) {
    EXPECT_EQ(c->price, 0);
    lines.push_back(c->action);
    ApplyEye(s, *c);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"energy", "damage", "recovery"}));
  s.gold = 239;
  EXPECT_FALSE(DecideEye(s, ShopPolicy::basic)) << "120 needs 240 in hand";
  s.gold = 240;
  auto c = DecideEye(s, ShopPolicy::basic);
  ASSERT_TRUE(c);
  EXPECT_NE(c->action, "energy") << "a bigger pool adds no damage";
  // The choice is the line whose gain per gold is larger.
  double dmg = EyeDps(s.hero, 2, 1) - EyeDps(s.hero, 1, 1);
  double rec = EyeDps(s.hero, 1, 2) - EyeDps(s.hero, 1, 1);
  // Equal gains go to damage.
  EXPECT_EQ(c->action, dmg >= rec ? "damage" : "recovery");
}

TEST(PetShopping, PetDamageFollowsTheHeroAndTheTimeOut) {
  InforPlayer hero;
  hero.Damage = 100;
  hero.Health = 1000;
  // 50 every 1.5 s, out 20 s of every 30.
  EXPECT_NEAR(DragonDps(hero, 20), 50 / 1.5 * 20 / 30, 1e-9);
  EXPECT_GT(DragonDps(hero, 24), DragonDps(hero, 20));
  // Shot 50, refill 75/s: out 1.5*75/(1.5*75+50) of the time.
  EXPECT_NEAR(EyeDps(hero, 0, 0), 50 / 1.5 * 112.5 / 162.5, 1e-9);
  // The result must be exactly zero; a NaN from a division would fail here, since it equals
  // nothing.
  hero.Damage = 0;
  EXPECT_EQ(EyeDps(hero, 0, 0), 0);
}

}  // namespace
