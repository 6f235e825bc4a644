#pragma once
// The backpack's rules as plain functions over the two piece lists: making a piece, its stats
// at its level, what the equipped pieces add to the hero, the sort, merging, the sell price,
// equipping and unequipping, and the check a loaded list goes through. The component, the
// validator and the bot call the same functions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/ReadDataItem.h"

namespace backpack {

using Pieces = std::vector<ReadDataItem>;

// A level-_lv piece of item _id, with the item's base stats and slot copied.
ReadDataItem NewPiece(const DataItem& item, int _id, int _lv);

// A stat of a piece at its level L: Damage, Health, CritDamage, HealthRecovery and Resistance
// are base × L; CritRate, Dodge and HeadShoot are base + L (64-bit, clamped to int).
int StatAtLevel(const ReadDataItem& piece, typeItemProperties stat);
// All eight stats of a piece at its level.
HeroStats StatsAtLevel(const ReadDataItem& piece);
// The base value of one stat.
int BaseStat(const HeroStats& s, typeItemProperties stat);
// What every equipped piece adds to the hero. The percent stats count only for a base above 0.
InforPlayer SumEquipped(const Pieces& used);

// Sorts the backpack: level descending, then item id descending. A selection sort, so on a full
// tie the first piece found stays first.
void Arrange(Pieces& list);
// The highest level in the list (0 when empty).
int MaxLevel(const Pieces& list);

// The number of pieces with the level and item id of `piece` (itself included).
int CheckMerge(const Pieces& list, const ReadDataItem& piece);
// Whether `piece` can be merged now: three or more alike, and its level can still rise.
bool CanMerge(const Pieces& list, const ReadDataItem& piece);
// Merges the first three pieces alike to list[at]: the first of them rises one level and moves to
// the end, the other two are gone. False (nothing changed) when fewer than three are alike.
bool MergeItem(Pieces& list, std::size_t at);
// Repeats "merge the first piece that can be merged" until none can. Returns the merges made.
int FastMerge(Pieces& list);

// Gems a level-L piece sells for: (int)(2^(L+1) × 10), clamped to [0, INT32_MAX].
int SellPrice(std::int64_t level);
// "Sell", a space, two zero-width spaces, "equipment for", the price and " gems?".
std::string SellText(int price);
// The stat row labels of the panels, in typeItemProperties order.
std::string_view StatLabel(typeItemProperties stat);

// The position of the piece with this serial, or -1.
int Find(const Pieces& list, std::uint64_t serial);
// Removes the piece with this serial; false when it is not in the list.
bool Remove(Pieces& list, std::uint64_t serial);
// Equips the backpack piece with this serial: any equipped piece of its slot goes to the end of
// the backpack first. False (nothing changed) when the piece is not in the backpack.
bool Equip(Pieces& buy, Pieces& used, std::uint64_t serial);
// Every equipped piece of this slot goes to the end of the backpack. Returns how many moved.
int Unequip(Pieces& buy, Pieces& used, int typeIT);

// Why a loaded piece cannot be used with this item list ("" when it can): an id outside the
// list, a level below 1, or a slot that is not its item's.
std::string RecordProblem(const ReadDataItem& piece, const std::vector<DataItem>& items);
// Keeps the usable pieces of a loaded list and the first equipped piece per slot; `problems`
// gets one line per dropped record. Returns how many were dropped.
int Sanitize(Pieces& list, const std::vector<DataItem>& items, bool onePerSlot,
             std::vector<std::string>& problems);

}  // namespace backpack
