#pragma once
// The merchant's fixed offer and the stat lines of its confirmation.

#include <string>

#include "game/progression/ReadDataItem.h"

namespace merchant {

inline constexpr int kGemPrice = 150;
inline constexpr int kLevel = 1;

// One line per non-zero base stat of the item at its level, as the confirmation shows it.
std::string StatsText(const DataItem& item);

}  // namespace merchant
