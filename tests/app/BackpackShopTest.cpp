// The bot's backpack decisions on plain states: merge first, then the best piece per slot,
// then sell what its slot does not wear, over the whole backpack (the grid scrolls).
#include <gtest/gtest.h>

#include "app/shop/BackpackShop.h"
#include "app/shop/ShopState.h"

namespace {

using grimward::shop::ApplyBackpack;
using grimward::shop::DecideBackpack;
using grimward::shop::ShopChoice;
using grimward::shop::ShopPolicy;
using grimward::shop::ShopState;

ReadDataItem P(int id, int lv, int slot, int damage, int health = 0) {
  static std::uint64_t serial = 0;
  ReadDataItem p;
  p.idItem = id;
  p.LvItem = lv;
  p.typeIT = slot;
  p.Damage = damage;
  p.Health = health;
  p.serial = ++serial;
  return p;
}

ShopState State(std::vector<ReadDataItem> buy, std::vector<ReadDataItem> used) {
  ShopState s;
  s.hero.Damage = 100;
  s.hero.Health = 800;
  s.backpack.present = true;
  s.backpack.buy = std::move(buy);
  s.backpack.used = std::move(used);
  return s;
}

// Seventeen weak copies of the worn gun (kept: merge fodder), then a better gun.
ShopState LongBackpack() {
  std::vector<ReadDataItem> buy;
  for (int lv = 2; lv <= 18; ++lv) buy.push_back(P(0, lv, 0, 1));
  buy.push_back(P(1, 2, 0, 30));
  return State(buy, {P(0, 1, 0, 20)});
}

std::string Say(const std::optional<ShopChoice>& c) {
  if (!c) return "none";
  return c->action + " " + std::to_string(c->target) + "/" + std::to_string(c->level) + " " +
         std::to_string(c->price);
}

TEST(BackpackShop, DecisionsComeInTheirOrder) {
  struct Case {
    const char* what;
    ShopState state;
    const char* choice;
  };
  const Case cases[] = {
      {"nothing owned", State({}, {P(0, 1, 0, 20)}), "none"},
      {"three alike merge first", State({P(3, 1, 0, 5), P(3, 1, 0, 5), P(3, 1, 0, 5)}, {}),
       "merge 3/2 0"},
      {"two alike do not merge", State({P(3, 1, 0, 5), P(3, 1, 0, 5)}, {P(0, 1, 0, 20)}),
       "sell 3/1 40"},
      {"a stronger gun is worn", State({P(1, 2, 0, 12)}, {P(0, 1, 0, 20)}), "equip 1/2 0"},
      {"an empty slot takes any piece", State({P(8, 1, 4, 30)}, {P(0, 1, 0, 20)}), "equip 8/1 0"},
      {"a weaker gun is sold", State({P(2, 1, 0, 5)}, {P(0, 1, 0, 20)}), "sell 2/1 40"},
      {"copies of the worn item stay", State({P(0, 1, 0, 20)}, {P(0, 2, 0, 20)}), "none"},
      {"a level-3 piece sells for 160", State({P(2, 3, 0, 5)}, {P(0, 4, 0, 20)}), "sell 2/3 160"},
      {"a piece below the first screen of the grid", LongBackpack(), "equip 1/2 0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Say(DecideBackpack(c.state, ShopPolicy::basic)), c.choice) << c.what;
  EXPECT_EQ(Say(DecideBackpack(cases[3].state, ShopPolicy::none)), "none");
}

// Worked to the end, the bot leaves the best piece worn per slot and only its copies behind,
// and the gems it planned are the sale prices.
TEST(BackpackShop, APlanEndsWithTheBestPiecesWornAndNoBuyAboveTheBalance) {
  ShopState s = State({P(1, 1, 0, 12), P(1, 1, 0, 12), P(1, 1, 0, 12), P(2, 2, 0, 5),
                       P(4, 1, 1, 0, 120), P(10, 1, 1, 0, 250), P(10, 1, 1, 0, 250)},
                      {P(0, 1, 0, 20)});
  std::vector<std::string> steps;
  for (int n = 0; n < 20; ++n) {
    auto c = DecideBackpack(s, ShopPolicy::basic);
    if (!c) break;
    steps.push_back(Say(c));
    ApplyBackpack(s, *c);
  }
  std::vector<std::string> want = {"merge 1/2 0", "equip 1/2 0", "equip 10/1 0",
                                   "sell 2/2 80", "sell 4/1 40", "sell 0/1 40"};
  EXPECT_EQ(steps, want);
  EXPECT_EQ(s.gems, 160);
  ASSERT_EQ(s.backpack.buy.size(), 1u);
  EXPECT_EQ(s.backpack.buy[0].idItem, 10);
  EXPECT_EQ(s.hero.Damage, 100 - 20 + 24);
  EXPECT_EQ(s.hero.Health, 800 + 250);
}

}  // namespace
