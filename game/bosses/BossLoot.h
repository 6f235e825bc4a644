#pragma once
// Equipment and souls a boss kill grants. The backpack reads the pieces from the saved
// backpack list; until it runs in the scene, the grant appends to that list directly, with
// the same draw, level and copied stats a backpack purchase makes.

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/SettingsStore.h"
#include "game/hero/InforPlayer.h"

// One owned piece, as the backpack saves it: the item, its level, the item's base stats
// copied when the piece was made, and its slot type.
struct ReadDataItem : HeroStats {
  int idItem = 0;
  int LvItem = 1;
  int typeIT = 0;

  template <class V>
  void Fields(V& v) {
    v("idItem", idItem);
    v("LvItem", LvItem);
    HeroStats::Fields(v);
    v("typeIT", typeIT);
  }
  bool operator==(const ReadDataItem&) const = default;
};

// A design-time item: its base stats, slot type and icon.
struct EquipmentBase {
  HeroStats stats;
  int typeIT = 0;
  std::string icon;
};

namespace bosses {

// The item catalogue the grants draw from (set by the content bridge; empty until then).
std::vector<EquipmentBase>& ItemCatalogue();

// The saved backpack list ("nodata" reads as empty).
std::vector<ReadDataItem> LoadItemBuy(engine::SettingsStore& store);
// Draws a uniform random item id, appends a level-1 piece of it to the saved backpack list
// and saves. Returns the id, or -1 (and logs) when there is no catalogue.
int GrantEquipment(engine::SettingsStore& store, engine::Random& rng,
                   const std::vector<EquipmentBase>& items);
// Adds souls to the saved count and saves.
void ChangeSoul(engine::SettingsStore& store, int vl);

}  // namespace bosses
