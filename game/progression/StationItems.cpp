/*
 * Gives the stations the item catalogue's size and icons, and adds bought pieces to the saved
 * backpack list. Item ids are indexes into the catalogue, so they are range-checked before use.
 * BuyItem takes no payment; that is left to its caller.
 */
#include "game/progression/StationItems.h"

#include "engine/services/Log.h"
#include "game/bosses/BossLoot.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/progression/MissionsLoginControl.h"

namespace stations {

int ItemCount() { return static_cast<int>(bosses::ItemCatalogue().size()); }

std::string ItemIcon(int idItem) {
  const auto& items = bosses::ItemCatalogue();
  if (idItem < 0 || idItem >= static_cast<int>(items.size())) return {};
  return items[static_cast<std::size_t>(idItem)].icon;
}

bool BuyItem(engine::World& world, int idItem, int level) {
  const auto& items = bosses::ItemCatalogue();
  if (idItem < 0 || idItem >= static_cast<int>(items.size())) {
    engine::Log().Error("No item {} to add to the backpack", idItem);
    return false;
  }
  auto& store = *world.services().store;
  const EquipmentBase& item = items[static_cast<std::size_t>(idItem)];
  ReadDataItem piece;
  // Copies just the stats part of the piece: the item's base values, not scaled by the level.
  static_cast<HeroStats&>(piece) = item.stats;
  piece.idItem = idItem;
  piece.LvItem = level;
  piece.typeIT = item.typeIT;
  // The saved list is read, extended and written back whole, so the pieces already owned are kept.
  std::vector<ReadDataItem> list = bosses::LoadItemBuy(store);
  list.push_back(piece);
  saved::WriteList(store, KeySave::DataItemBuy, list);
  // The mission counts after the piece is written; with no mission control the purchase still
  // succeeds.
  if (auto* missions = MissionsLoginControl::Instance())
    missions->ChangeProcess(typeMission::GetEquipment, 1);
  return true;
}

}  // namespace stations
