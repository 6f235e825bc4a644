/*
 * Writes an item's stat lines by making a temporary piece and asking the backpack rules for each
 * value, so the text follows the same level arithmetic as an owned piece.
 */
#include "game/progression/MerchantRules.h"

#include "game/progression/BackpackRules.h"

namespace merchant {

std::string StatsText(const DataItem& item) {
  struct Line {
    typeItemProperties stat;
    const char* label;
    const char* unit;
  };
  static const Line kLines[] = {
      {typeItemProperties::Damage, "Damage : ", "\n"},
      {typeItemProperties::Health, "Health : ", "\n"},
      {typeItemProperties::CritDamage, "CritDamage :", "\n"},
      {typeItemProperties::CritRate, "CritRate :", "%\n"},
      {typeItemProperties::Dodge, "Dodge :", "%\n"},
      {typeItemProperties::HealthRecovery, "HealthRecovery :", "\n"},
      {typeItemProperties::Resistance, "Resistance :", "\n"},
      {typeItemProperties::HeadShoot, "HeadShoot :", "%\n"},
  };
  const ReadDataItem piece = backpack::NewPiece(item, item.idItem, item.LvItem);
  std::string text;
  for (const Line& l : kLines) {
    // Tests the base, not the result: CritRate 0 at level 1 would otherwise show 1%, while
    // CritRate 5 shows 6%.
    if (backpack::BaseStat(item.stats, l.stat) == 0) continue;
    text += l.label + std::to_string(backpack::StatAtLevel(piece, l.stat)) + l.unit;
  }
  return text;
}

}  // namespace merchant
