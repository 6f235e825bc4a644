/*
 * Keeps the saved list of bridge tolls, looked up by bridge id. A Put loads the whole list,
 * replaces or appends one record and writes the text back; calling Save is left to the caller.
 */
#include "game/allies/InforBridge.h"

#include <algorithm>

#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"

namespace bridges {

std::vector<InforBridge> Load(engine::SettingsStore& store) {
  return saved::LoadOrCreateList<InforBridge>(store, KeySave::DataBrid, saved::kNoData,
                                              [] { return std::vector<InforBridge>{}; });
}

void Put(engine::SettingsStore& store, const InforBridge& record) {
  std::vector<InforBridge> list = Load(store);
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const InforBridge& b) { return b.idBridge == record.idBridge; });
  if (it != list.end())
    *it = record;
  else
    list.push_back(record);
  store.SetString(KeySave::DataBrid, saved::ListForm<InforBridge>::Encode(list));
}

int Remaining(const std::vector<InforBridge>& stored, int id, int price) {
  // The stored rest is held within the current price: 500 stored against a price of 300 gives 300,
  // and a negative one gives 0.
  for (const InforBridge& b : stored)
    if (b.idBridge == id) return std::clamp(b.CoinUnlock, 0, std::max(price, 0));
  return price;
}

std::vector<int> PaidOff(engine::SettingsStore& store) {
  std::vector<int> ids;
  // Load would create the missing list in the store, so this check keeps a mere query from
  // writing.
  if (store.GetString(KeySave::DataBrid, saved::kNoData) == saved::kNoData) return ids;
  for (const InforBridge& b : Load(store))
    if (b.CoinUnlock <= 0) ids.push_back(b.idBridge);
  return ids;
}

}  // namespace bridges
