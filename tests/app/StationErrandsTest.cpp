// What the bot does at the wheel, the gift boxes and the merchant, decided on plain states.
#include <gtest/gtest.h>

#include "app/shop/StationErrands.h"

namespace {
using namespace grimward::shop;

// Checks the three errands on plain states, without a scene. An errand's decide offers the next
// choice or nothing, pending tells that an action is still running, done compares the states
// before and after to see whether it took effect, and outcome adds what was won. Plan repeats the
// decisions until nothing more can be paid for, so its length shows that each step uses up its
// cost.
TEST(StationErrands, TheWheelSpinsWhileItHoldsSpinsAndNotDuringATurn) {
  Errand wheel = WheelErrand();
  ShopState s;
  s.spins = 0;
  EXPECT_FALSE(wheel.decide(s, ShopPolicy::basic));
  s.spins = 3;
  EXPECT_FALSE(wheel.decide(s, ShopPolicy::none));
  auto c = wheel.decide(s, ShopPolicy::basic);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->station, "wheel");
  EXPECT_EQ(c->action, "spin");
  // For a spin the level is the number of spins left afterwards: 3 held, 2 left.
  EXPECT_EQ(c->level, 2);
  EXPECT_FALSE(c->coin);
  s.spinning = true;
  EXPECT_FALSE(wheel.decide(s, ShopPolicy::basic));
  EXPECT_TRUE(wheel.pending(s));
  // The plan spends every spin.
  s.spinning = false;
  EXPECT_EQ(Plan(s, ShopPolicy::basic, {wheel}, Phase::Fight).size(), 3u);
}

TEST(StationErrands, ASpinCountsWhenItWasSpentOrAFullWheelStartedItsTimer) {
  Errand wheel = WheelErrand();
  struct Case {
    const char* what;
    int spinsBefore, spinsAfter;
    float timerBefore, timerAfter;
    bool spinning, went;
  };
  // The timer also runs down by itself, as from 100 to 96, so its change alone proves nothing.
  // Only a start from 0 counts, which covers a full wheel whose prize gave the spin back: 10
  // before and 10 after. While the wheel still turns, even a spent spin is not done.
  const Case cases[] = {
      {"spent", 4, 3, 100, 96, false, true},
      {"refused", 4, 4, 100, 96, false, false},
      {"from a full wheel, given back", 10, 10, 0, 177, false, true},
      {"a full wheel that did not turn", 10, 10, 0, 0, false, false},
      {"still turning", 4, 3, 100, 98, true, false},
  };
  for (const Case& c : cases) {
    ShopState before, after;
    before.spins = c.spinsBefore;
    before.spinTimer = c.timerBefore;
    after.spins = c.spinsAfter;
    after.spinTimer = c.timerAfter;
    after.spinning = c.spinning;
    EXPECT_EQ(wheel.done(before, after, {}), c.went) << c.what;
  }
  ShopState after;
  after.wheelPrize = ShopPrize{"Key", 5};
  ShopChoice choice;
  wheel.outcome(after, choice);
  EXPECT_EQ(choice.prize, (ShopPrize{"Key", 5}));
}

TEST(StationErrands, TheGiftOpensTheLowestClosedBoxWhileThereAreKeys) {
  Errand gift = GiftErrand();
  ShopState s;
  s.giftLevel = 2;
  s.giftOpened = {true, false, false, false};
  EXPECT_FALSE(gift.decide(s, ShopPolicy::basic)) << "no key";
  s.keys = 2;
  auto c = gift.decide(s, ShopPolicy::basic);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->action, "open");
  EXPECT_EQ(c->target, 1);
  EXPECT_EQ(c->level, 2);
  auto plan = Plan(s, ShopPolicy::basic, {gift}, Phase::Fight);
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[1].target, 2);
  s.giftOpened = {true, true, true, true};
  EXPECT_FALSE(gift.decide(s, ShopPolicy::basic));
  ShopState after = s;
  after.keys = 1;
  // Both states show the same boxes, so the key that went from 2 to 1 is what decides.
  EXPECT_TRUE(gift.done(s, after, *c));
  EXPECT_FALSE(gift.done(s, s, *c));
}

TEST(StationErrands, TheMerchantBuysTheBestPieceForAnEmptySlotWithASoulAnd150Gems) {
  ShopState s;
  // Each offer is the item, its slot and what it adds.
  s.offers = {{0, 0, 50}, {1, 1, 20}, {2, 1, 35}, {3, 2, 10}};
  s.slotHeld[0] = true;
  s.gems = 150;
  EXPECT_FALSE(DecideMerchant(s, ShopPolicy::basic)) << "no soul";
  s.souls = 2;
  s.gems = 149;
  EXPECT_FALSE(DecideMerchant(s, ShopPolicy::basic)) << "149 gems";
  s.gems = 300;
  auto c = DecideMerchant(s, ShopPolicy::basic);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->target, 2) << "slot 0 is held; item 2 adds most of the rest";
  EXPECT_EQ(c->price, 150);
  EXPECT_EQ(c->coin, CoinUpgrade::Gem);
  auto plan = Plan(s, ShopPolicy::basic, {MerchantErrand()}, Phase::Fight);
  ASSERT_EQ(plan.size(), 2u);
  // Item 1 adds 20 against 10, but its slot 1 was filled by item 2. Two purchases use up both the
  // 300 gems and the 2 souls.
  EXPECT_EQ(plan[1].target, 3) << "then the next empty slot";
  s.slotHeld = {true, true, true, true, true, true};
  EXPECT_FALSE(DecideMerchant(s, ShopPolicy::basic));
}

}  // namespace
