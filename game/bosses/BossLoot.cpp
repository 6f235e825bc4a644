/*
 * Keeps the equipment and souls from boss kills in the settings store. Each change reads the saved
 * value, alters it, writes it back and saves at once, so nothing is cached here between calls. The
 * catalogue is one list shared by the whole process, and grants fail until it is filled.
 */
#include "game/bosses/BossLoot.h"

#include "engine/services/Log.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"

namespace bosses {

std::vector<EquipmentBase>& ItemCatalogue() {
  static std::vector<EquipmentBase> items;
  return items;
}

std::vector<ReadDataItem> LoadItemBuy(engine::SettingsStore& store) {
  return saved::LoadOrCreate<saved::ListForm<ReadDataItem>, std::vector<ReadDataItem>>(
      store, KeySave::DataItemBuy, saved::kNoData, [] { return std::vector<ReadDataItem>{}; });
}

int GrantEquipment(engine::SettingsStore& store, engine::Random& rng,
                   const std::vector<EquipmentBase>& items) {
  if (items.empty()) {
    engine::Log().Warning("Equipment grant skipped: no item catalogue");
    return -1;
  }
  int id = rng.Range(0, static_cast<int>(items.size()));
  const EquipmentBase& item = items[static_cast<std::size_t>(id)];
  ReadDataItem piece;
  static_cast<HeroStats&>(piece) = item.stats;
  // The id is the item's index in the catalogue, so reordering the catalogue would change what
  // saved pieces refer to.
  piece.idItem = id;
  piece.LvItem = 1;
  piece.typeIT = item.typeIT;
  std::vector<ReadDataItem> list = LoadItemBuy(store);
  list.push_back(piece);
  store.SetString(KeySave::DataItemBuy, saved::ListForm<ReadDataItem>::Encode(list));
  store.Save();
  return id;
}

void ChangeSoul(engine::SettingsStore& store, int vl) {
  store.SetInt(KeySave::numSoul, store.GetInt(KeySave::numSoul, 0) + vl);
  store.Save();
}

}  // namespace bosses
