/*
 * Converts the loaded item data into the backpack's own item records and hands them, with the new
 * player's equipment and the stat rows' looks, to a BackpackControl added to the given root.
 */
#include "content/BackpackAssembly.h"

namespace grimward {

std::vector<DataItem> BackpackItems(const ItemsData& items) {
  std::vector<DataItem> out;
  out.reserve(items.items.size());
  for (const ItemData& item : items.items) {
    DataItem d;
    d.idItem = item.id;
    d.NameItem = item.name;
    d.stats = item.stats;
    d.imItem = item.icon;
    d.type = item.slot;
    if (item.gun) d.other = std::string(EnumName(*item.gun));
    out.push_back(std::move(d));
  }
  return out;
}

BackpackControl& BuildBackpack(engine::GameObject& root, const ItemsData& items) {
  auto& bp = root.AddComponent<BackpackControl>();
  bp.dataDefault = BackpackItems(items);
  bp.newPlayerEquipped = items.newPlayerEquipped;
  for (const StatRowData& row : items.statRows) {
    // Both lists grow together, so one index gives a row's icon and its colour.
    bp.rowIcons.push_back(row.icon);
    bp.rowColours.push_back(row.color);
  }
  return bp;
}

}  // namespace grimward
