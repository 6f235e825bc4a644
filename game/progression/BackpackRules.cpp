/*
 * Makes pieces, works out their stats at a level, and sorts, merges, prices, equips and checks
 * them, holding no state beyond the lists passed in. StatAtLevel is the one place that applies a
 * level to a base stat; StatsAtLevel and SumEquipped both go through it. FastMerge drives
 * CanMerge, MergeItem and Arrange in a loop, while Equip and Remove locate a piece with Find by
 * serial, because positions shift with every sort, merge or erase. Sanitize runs RecordProblem on
 * each record before it is kept.
 */
#include "game/progression/BackpackRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace backpack {

namespace {

// A piece at this level cannot merge, so raising LvItem by one in MergeItem cannot overflow.
constexpr int kMaxLevel = std::numeric_limits<std::int32_t>::max();

// Serial and typeIT are not compared, so separate copies of one item at one level count as alike.
bool Alike(const ReadDataItem& a, const ReadDataItem& b) {
  return a.LvItem == b.LvItem && a.idItem == b.idItem;
}

// Percent stats add the level to the base; the rest multiply it.
bool AddsLevel(typeItemProperties stat) {
  return stat == typeItemProperties::CritRate || stat == typeItemProperties::Dodge ||
         stat == typeItemProperties::HeadShoot;
}

// The stats in typeItemProperties order.
constexpr int HeroStats::*kStats[] = {
    &HeroStats::Damage, &HeroStats::Health,         &HeroStats::CritDamage, &HeroStats::CritRate,
    &HeroStats::Dodge,  &HeroStats::HealthRecovery, &HeroStats::Resistance, &HeroStats::HeadShoot};

// The enum value is used as an index unchecked, so stat must be one of the eight listed in kStats.
int& StatRef(HeroStats& s, typeItemProperties stat) { return s.*kStats[static_cast<int>(stat)]; }

}  // namespace

ReadDataItem NewPiece(const DataItem& item, int _id, int _lv) {
  ReadDataItem piece;
  // Assigns only the HeroStats part of the piece; the other fields keep their values until set
  // below.
  static_cast<HeroStats&>(piece) = item.stats;
  piece.idItem = _id;
  piece.LvItem = _lv;
  piece.typeIT = static_cast<int>(item.type);
  return piece;
}

int BaseStat(const HeroStats& s, typeItemProperties stat) {
  return s.*kStats[static_cast<int>(stat)];
}

int StatAtLevel(const ReadDataItem& piece, typeItemProperties stat) {
  // Widened before the arithmetic: base 2,000,000,000 at level 2 gives 4,000,000,000, which
  // ClampToInt can then limit instead of int overflowing.
  std::int64_t base = BaseStat(piece, stat), level = piece.LvItem;
  return ClampToInt(AddsLevel(stat) ? base + level : base * level);
}

HeroStats StatsAtLevel(const ReadDataItem& piece) {
  HeroStats s;
  for (int k = 0; k < EnumCount<typeItemProperties>(); ++k)
    s.*kStats[k] = StatAtLevel(piece, static_cast<typeItemProperties>(k));
  return s;
}

InforPlayer SumEquipped(const Pieces& used) {
  InforPlayer sum;
  for (const ReadDataItem& piece : used)
    for (int k = 0; k < EnumCount<typeItemProperties>(); ++k) {
      auto stat = static_cast<typeItemProperties>(k);
      // Without this skip, a level 5 piece with CritRate 0 would add 0 + 5 to the hero. Multiplied
      // stats need no such test, as base 0 gives 0.
      if (AddsLevel(stat) && BaseStat(piece, stat) <= 0) continue;
      int& to = StatRef(sum, stat);
      // Clamped after each piece, so the running total fits an int before the next one is added.
      to = ClampToInt(static_cast<std::int64_t>(to) + StatAtLevel(piece, stat));
    }
  return sum;
}

void Arrange(Pieces& list) {
  // Written as i + 1 < size because size - 1 would wrap around on an empty list.
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      const ReadDataItem &b = list[best], &c = list[j];
      if (c.LvItem > b.LvItem || (c.LvItem == b.LvItem && c.idItem > b.idItem)) best = j;
    }
    // The swap sends the displaced piece to position best, possibly behind its equals: levels 1
    // (A), 1 (B), 2 become 2, B, A. A stable sort would order such ties differently.
    if (best != i) std::swap(list[i], list[best]);
  }
}

int MaxLevel(const Pieces& list) {
  int top = 0;
  for (const ReadDataItem& p : list) top = std::max(top, p.LvItem);
  return top;
}

int CheckMerge(const Pieces& list, const ReadDataItem& piece) {
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [&](const auto& p) { return Alike(p, piece); }));
}

bool CanMerge(const Pieces& list, const ReadDataItem& piece) {
  return piece.LvItem < kMaxLevel && CheckMerge(list, piece) >= 3;
}

bool MergeItem(Pieces& list, std::size_t at) {
  if (at >= list.size() || !CanMerge(list, list[at])) return false;
  const ReadDataItem like = list[at];
  std::vector<std::size_t> taken;
  for (std::size_t i = 0; i < list.size() && taken.size() < 3; ++i)
    if (Alike(list[i], like)) taken.push_back(i);
  // Removed by position, so a fourth piece alike (or the risen one) stays.
  ReadDataItem risen = list[taken[0]];
  // The risen piece is a copy of the first match, so it keeps that piece's serial.
  risen.LvItem += 1;
  // Erased from the highest position down, so the lower ones stay valid: for 1, 3 and 4, erasing 4
  // first leaves 3 and 1 where they were.
  for (auto it = taken.rbegin(); it != taken.rend(); ++it)
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*it));
  list.push_back(risen);
  return true;
}

// Ends because each merge shortens the list by two. Nine alike pieces at level 1 make three at
// level 2, then one at level 3, and 4 is returned.
int FastMerge(Pieces& list) {
  int merges = 0;
  for (;;) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const ReadDataItem& p) { return CanMerge(list, p); });
    if (it == list.end()) return merges;
    MergeItem(list, static_cast<std::size_t>(it - list.begin()));
    // Sorting between merges makes the next search start from the highest level. A list with
    // nothing to merge is left in its order.
    Arrange(list);
    ++merges;
  }
}

// Level 1 gives 10 × 2^2 = 40. Level 26 gives 1,342,177,280, and from level 27 the price stays at
// the int maximum. Negative levels shrink towards 0: level -5 gives 0.625, cut to 0.
int SellPrice(std::int64_t level) {
  // Limiting the level first keeps the + 1 and the cast to int in range; the limits lie far beyond
  // where the price reaches its own bounds.
  std::int64_t exponent = std::clamp<std::int64_t>(level, -2000, 2000) + 1;
  double price = std::ldexp(10.0, static_cast<int>(exponent));
  constexpr double kTop = std::numeric_limits<std::int32_t>::max();
  return static_cast<int>(std::clamp(price, 0.0, kTop));
}

std::string SellText(int price) {
  return "Sell \u200b\u200bequipment for" + std::to_string(price) + " gems?";
}

std::string_view StatLabel(typeItemProperties stat) {
  switch (stat) {
    case typeItemProperties::Damage:
      return "Damage : ";
    case typeItemProperties::Health:
      return "Health : ";
    case typeItemProperties::CritDamage:
      return "CritDamage :";
    case typeItemProperties::CritRate:
      return "CritRate :";
    case typeItemProperties::Dodge:
      return "Dodge :";
    case typeItemProperties::HealthRecovery:
      return "HealthRecovery :";
    case typeItemProperties::Resistance:
      return "Resistance :";
    case typeItemProperties::HeadShoot:
      return "HeadShoot :";
  }
  // Reached only by a value outside the enumeration, which gets an empty label.
  return {};
}

int Find(const Pieces& list, std::uint64_t serial) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].serial == serial) return static_cast<int>(i);
  return -1;
}

bool Remove(Pieces& list, std::uint64_t serial) {
  int at = Find(list, serial);
  if (at < 0) return false;
  list.erase(list.begin() + at);
  return true;
}

bool Equip(Pieces& buy, Pieces& used, std::uint64_t serial) {
  int at = Find(buy, serial);
  if (at < 0) return false;
  // A copy, since the erase below destroys the element in buy.
  ReadDataItem piece = buy[static_cast<std::size_t>(at)];
  buy.erase(buy.begin() + at);
  // With A and B in the backpack and C worn in A's slot, equipping A leaves B, C in the backpack
  // and A worn.
  Unequip(buy, used, piece.typeIT);
  used.push_back(piece);
  return true;
}

int Unequip(Pieces& buy, Pieces& used, int typeIT) {
  int moved = 0;
  for (auto it = used.begin(); it != used.end();) {
    if (it->typeIT != typeIT) {
      ++it;
      continue;
    }
    buy.push_back(*it);
    // erase returns the element after the removed one, so the iterator is not advanced again here.
    it = used.erase(it);
    ++moved;
  }
  return moved;
}

std::string RecordProblem(const ReadDataItem& piece, const std::vector<DataItem>& items) {
  // Tested first because the slot check below indexes items with this id.
  if (piece.idItem < 0 || static_cast<std::size_t>(piece.idItem) >= items.size())
    return "item " + std::to_string(piece.idItem) + " is not in the item list";
  if (piece.LvItem < 1) return "level " + std::to_string(piece.LvItem) + " is below 1";
  int slot = static_cast<int>(items[static_cast<std::size_t>(piece.idItem)].type);
  if (piece.typeIT != slot)
    return "slot " + std::to_string(piece.typeIT) + " is not the slot of item " +
           std::to_string(piece.idItem);
  return {};
}

int Sanitize(Pieces& list, const std::vector<DataItem>& items, bool onePerSlot,
             std::vector<std::string>& problems) {
  Pieces kept;
  kept.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string why = RecordProblem(list[i], items);
    // Compared with kept pieces only, so a record dropped for another reason does not block its
    // slot for a later one.
    if (why.empty() && onePerSlot)
      for (const ReadDataItem& k : kept)
        if (k.typeIT == list[i].typeIT) why = "a second piece in its slot";
    if (why.empty())
      kept.push_back(list[i]);
    else
      problems.push_back("record " + std::to_string(i) + ": " + why);
  }
  int dropped = static_cast<int>(list.size() - kept.size());
  // Replaced only after the loop, so the record numbers in problems are positions in the list as
  // loaded.
  list = std::move(kept);
  return dropped;
}

}  // namespace backpack
