// The backpack's rules on plain piece lists: stats at a level, the equipment bonus, the sort,
// merging, selling, equipping and the check a loaded list goes through.

#include <gtest/gtest.h>

#include <limits>

#include "game/progression/BackpackRules.h"

namespace {

using backpack::Pieces;
// The largest int serves both as an extreme input and as the value that saturating stats, sums and
// prices must stop at.
constexpr int kTop = std::numeric_limits<int>::max();

// Leaves every base stat at its default; a test that needs stats sets them afterwards. The serial
// tells apart pieces that otherwise look the same, and the type is the slot number.
ReadDataItem P(int id, int lv, std::uint64_t serial = 0, int type = 0) {
  ReadDataItem p;
  p.idItem = id;
  p.LvItem = lv;
  p.typeIT = type;
  p.serial = serial;
  return p;
}

// Serials are dropped, so a match proves order, id and level but not which of two like pieces
// stands where. Tests that care about identity read the serial themselves.
std::vector<std::pair<int, int>> IdsAndLevels(const Pieces& list) {
  std::vector<std::pair<int, int>> out;
  for (const ReadDataItem& p : list) out.emplace_back(p.idItem, p.LvItem);
  return out;
}

TEST(BackpackRules, StatsAtALevelMultiplyOrAddTheLevel) {
  ReadDataItem p = P(0, 3);
  p.Damage = 20;
  p.Health = 120;
  p.CritDamage = 15;
  p.CritRate = 2;
  p.Dodge = 1;
  p.HealthRecovery = 5;
  p.Resistance = 3;
  p.HeadShoot = 0;
  HeroStats s = backpack::StatsAtLevel(p);
  EXPECT_EQ(s.Damage, 60);
  EXPECT_EQ(s.Health, 360);
  EXPECT_EQ(s.CritDamage, 45);
  // From here two rules show at level 3: the critical rate, dodge and headshot add the level (2 +
  // 3 = 5, 1 + 3 = 4, 0 + 3 = 3), while the other stats multiply by it (20 * 3 = 60).
  EXPECT_EQ(s.CritRate, 5);
  EXPECT_EQ(s.Dodge, 4);
  EXPECT_EQ(s.HealthRecovery, 15);
  EXPECT_EQ(s.Resistance, 9);
  EXPECT_EQ(s.HeadShoot, 3);  // shown only where the base is not 0
  // A huge level saturates instead of wrapping.
  p.LvItem = kTop;
  EXPECT_EQ(backpack::StatAtLevel(p, typeItemProperties::Damage), kTop);
  // Crit rate would overflow through its addition, 2 + kTop, where damage would through its
  // multiplication, so both paths need the clamp.
  EXPECT_EQ(backpack::StatAtLevel(p, typeItemProperties::CritRate), kTop);
}

TEST(BackpackRules, TheBonusSumsEquippedPiecesAndPercentStatsNeedABase) {
  ReadDataItem gun = P(0, 1), ring = P(4, 3, 0, 5);
  gun.Damage = 20;
  ring.CritRate = 2;
  ring.CritDamage = 15;
  InforPlayer sum = backpack::SumEquipped({gun, ring});
  EXPECT_EQ(sum.Damage, 20);
  EXPECT_EQ(sum.CritRate, 5);  // base 2 at level 3
  EXPECT_EQ(sum.CritDamage, 45);
  EXPECT_EQ(sum.Dodge, 0);  // base 0 adds nothing at any level
  // StatsAtLevel gives 3 for a zero base at level 3, so the sum has to check the base first.
  // Without that check the gun and the ring would add their levels, 1 + 3 = 4.
  EXPECT_EQ(sum.HeadShoot, 0);
  EXPECT_EQ(backpack::SumEquipped({}), InforPlayer{});
  gun.Damage = kTop;
  // Each gun alone already reaches the limit, so here it is the addition across pieces that must
  // saturate.
  EXPECT_EQ(backpack::SumEquipped({gun, gun}).Damage, kTop);
}

TEST(BackpackRules, ArrangeSortsByLevelThenIdDescending) {
  Pieces list = {P(3, 1, 1), P(1, 2, 2), P(7, 1, 3), P(1, 2, 4), P(0, 5, 5), P(9, 2, 6)};
  backpack::Arrange(list);
  std::vector<std::pair<int, int>> want = {{0, 5}, {9, 2}, {1, 2}, {1, 2}, {7, 1}, {3, 1}};
  EXPECT_EQ(IdsAndLevels(list), want);
  // A selection sort: the swaps move pieces, and on a full tie the first one found at each
  // step stays chosen (s4 stands before s2 by then).
  EXPECT_EQ(list[2].serial, 4u);
  // Serial 2 starts ahead of serial 4, but when (9, 2) is swapped into second place, serial 2 goes
  // to the end of the list. The next step then meets serial 4 first. A stable sort would give the
  // opposite order and fail here.
  EXPECT_EQ(list[3].serial, 2u);
  EXPECT_EQ(backpack::MaxLevel(list), 5);
  EXPECT_EQ(backpack::MaxLevel({}), 0);
}

TEST(BackpackRules, FastMergeTurnsEachThreeAlikeIntoOneOfTheNextLevel) {
  struct Case {
    const char* what;
    Pieces in;
    std::vector<std::pair<int, int>> out;
    int merges;
  };
  // Serials count from 1 in every call, so joined lists can repeat them. That does no harm here,
  // since the results are compared by id and level.
  auto n = [](int count, int id, int lv) {
    Pieces out;
    for (int i = 0; i < count; ++i) out.push_back(P(id, lv, static_cast<std::uint64_t>(i + 1)));
    return out;
  };
  auto join = [](Pieces a, const Pieces& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Merging goes on with what it has made: nine pieces give three of level 2 in three merges, and
  // those give one of level 3 in a fourth. At kTop there is no next level, so three alike stay as
  // they are.
  const Case cases[] = {
      {"two alike", n(2, 3, 1), {{3, 1}, {3, 1}}, 0},
      {"three alike", n(3, 3, 1), {{3, 2}}, 1},
      {"four alike keep one", n(4, 3, 1), {{3, 2}, {3, 1}}, 1},
      {"six alike", n(6, 3, 1), {{3, 2}, {3, 2}}, 2},
      {"nine alike in one click", n(9, 3, 1), {{3, 3}}, 4},
      {"levels never mix", join(n(2, 3, 1), n(2, 3, 2)), {{3, 2}, {3, 2}, {3, 1}, {3, 1}}, 0},
      {"ids never mix", join(n(2, 3, 1), n(1, 4, 1)), {{4, 1}, {3, 1}, {3, 1}}, 0},
      {"the top level stays", n(3, 3, kTop), {{3, kTop}, {3, kTop}, {3, kTop}}, 0},
  };
  for (const Case& c : cases) {
    Pieces list = c.in;
    // The expected lists are in sorted order, so the input is arranged first. With no merge, as in
    // the case of two ids, the list is still expected with id 4 ahead of id 3.
    backpack::Arrange(list);
    EXPECT_EQ(backpack::FastMerge(list), c.merges) << c.what;
    EXPECT_EQ(IdsAndLevels(list), c.out) << c.what;
  }
}

TEST(BackpackRules, AMergeKeepsTheFirstPieceAndRemovesTheOtherTwoByPosition) {
  Pieces list = {P(3, 1, 11), P(5, 1, 12), P(3, 1, 13), P(3, 1, 14), P(3, 1, 15)};
  // The count includes the piece itself: serials 11, 13, 14 and 15 share id 3 and level 1.
  EXPECT_EQ(backpack::CheckMerge(list, list[0]), 4);
  // Index 3 is serial 14, yet it only picks the kind to merge. The first three alike in list order
  // are used: 11 rises to level 2, 13 and 14 are removed, and 15 is left.
  ASSERT_TRUE(backpack::MergeItem(list, 3));
  // The first piece alike rises and goes to the end; the fourth piece alike stays.
  std::vector<std::pair<int, int>> want = {{5, 1}, {3, 1}, {3, 2}};
  EXPECT_EQ(IdsAndLevels(list), want);
  EXPECT_EQ(list[1].serial, 15u);
  EXPECT_EQ(list[2].serial, 11u);
  // Index 0 now holds the lone piece with id 5, which has no two others to merge with. The next
  // two indexes lie past the end and must be refused without reading the list.
  EXPECT_FALSE(backpack::MergeItem(list, 0));
  EXPECT_FALSE(backpack::MergeItem(list, list.size()));
  EXPECT_FALSE(backpack::MergeItem(list, 9));
}

TEST(BackpackRules, SellPriceDoublesEachLevelAndClampsInsteadOfWrapping) {
  struct Case {
    std::int64_t level;
    int price;
  };
  // The price is 20 doubled once per level: 20 * 2^26 = 1342177280 still fits an int, while level
  // 27 would give 2684354560 and is clamped. Negative levels halve instead, so -1 gives 10 and
  // -5000 ends at 0.
  const Case cases[] = {
      {1, 40},     {2, 80},          {3, 160},
      {10, 20480}, {26, 1342177280}, {27, kTop},
      {60, kTop},  {kTop, kTop},     {std::numeric_limits<std::int64_t>::max(), kTop},
      {0, 20},     {-1, 10},         {-5000, 0}};
  for (const Case& c : cases) EXPECT_EQ(backpack::SellPrice(c.level), c.price) << c.level;
  // The literal is split before "equipment" because a hex escape takes in every hex digit that
  // follows, so the letter e would become part of the last escape.
  EXPECT_EQ(backpack::SellText(80),
            "Sell \xE2\x80\x8B\xE2\x80\x8B"
            "equipment for80 gems?");
}

TEST(BackpackRules, StatLabelsAreTheRowTexts) {
  // The enum value is the index, so this order must follow typeItemProperties. The spacing around
  // the colons differs between rows and is part of the expected text.
  const char* want[] = {"Damage : ", "Health : ",        "CritDamage :", "CritRate :",
                        "Dodge :",   "HealthRecovery :", "Resistance :", "HeadShoot :"};
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(backpack::StatLabel(static_cast<typeItemProperties>(k)), want[k]);
}

TEST(BackpackRules, EquippingSwapsWithinASlotAndOnlyAPieceThatLeftTheBackpack) {
  Pieces buy = {P(4, 1, 1, 5), P(2, 1, 2, 1)}, used = {P(0, 1, 3, 0), P(3, 2, 4, 5)};
  // The last argument is a serial, not an index: serial 1 is the piece with id 4, whose slot 5 is
  // taken by the piece with id 3.
  ASSERT_TRUE(backpack::Equip(buy, used, 1));
  // The old ring goes to the end of the backpack, the new one is equipped.
  EXPECT_EQ(IdsAndLevels(buy), (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}}));
  EXPECT_EQ(IdsAndLevels(used), (std::vector<std::pair<int, int>>{{0, 1}, {4, 1}}));
  // A piece that is no longer in the backpack changes nothing.
  Pieces buyBefore = buy, usedBefore = used;
  // Serial 1 now sits in the equipped list, and a serial is looked up in the backpack alone, so a
  // repeated request fails just as the unknown serial 99 does.
  EXPECT_FALSE(backpack::Equip(buy, used, 1));
  EXPECT_FALSE(backpack::Equip(buy, used, 99));
  EXPECT_EQ(buy, buyBefore);
  EXPECT_EQ(used, usedBefore);
  // Unequipping puts the slot's piece back at the end.
  EXPECT_EQ(backpack::Unequip(buy, used, 0), 1);
  EXPECT_EQ(IdsAndLevels(buy), (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}, {0, 1}}));
  // The slot was emptied by the call before, so no piece moves and the count is 0.
  EXPECT_EQ(backpack::Unequip(buy, used, 0), 0);
  EXPECT_TRUE(backpack::Remove(buy, 2));
  EXPECT_FALSE(backpack::Remove(buy, 2));
}

TEST(BackpackRules, ALoadedListKeepsOnlyPiecesTheItemListCanUse) {
  // Item 0 keeps the default type, which the cases below match with slot 0; items 1 and 2 are
  // rings, matched with slot 5.
  std::vector<DataItem> items(3);
  items[1].type = typeItem::Ring;
  items[2].type = typeItem::Ring;
  struct Case {
    const char* what;
    ReadDataItem piece;
    bool kept;
  };
  const Case cases[] = {
      {"usable", P(1, 4, 0, 5), true},
      {"huge level", P(0, kTop, 0, 0), true},
      {"id past the list", P(3, 1, 0, 0), false},
      {"negative id", P(-1, 1, 0, 0), false},
      {"level 0", P(0, 0, 0, 0), false},
      {"negative level", P(0, -7, 0, 0), false},
      {"slot not the item's", P(1, 1, 0, 0), false},
      {"slot out of range", P(0, 1, 0, 9), false},
  };
  for (const Case& c : cases) {
    Pieces list = {c.piece};
    std::vector<std::string> problems;
    // The return value is the number of pieces dropped, and each dropped piece must add exactly
    // one problem text.
    EXPECT_EQ(backpack::Sanitize(list, items, false, problems), c.kept ? 0 : 1) << c.what;
    EXPECT_EQ(list.size(), c.kept ? 1u : 0u) << c.what;
    EXPECT_EQ(problems.size(), c.kept ? 0u : 1u) << c.what;
  }
  // Equipped: the first piece per slot.
  Pieces used = {P(1, 1, 1, 5), P(0, 1, 2, 0), P(2, 3, 3, 5)};
  std::vector<std::string> problems;
  // Items 1 and 2 are both rings, so records 0 and 2 compete for slot 5. List order decides, not
  // level: the level 3 ring is dropped because the level 1 ring came first.
  EXPECT_EQ(backpack::Sanitize(used, items, true, problems), 1);
  EXPECT_EQ(IdsAndLevels(used), (std::vector<std::pair<int, int>>{{1, 1}, {0, 1}}));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "record 2: a second piece in its slot");
}

}  // namespace
