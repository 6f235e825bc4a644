#pragma once
// The saved state of the toll bridges: under "DataBrid", the list form of InforBridge, one
// record per bridge: idBridge, Coin (the full price) and CoinUnlock (the price still to pay,
// 0 once the bridge is open). The sentinel of the key is "nodata". Records of bridges the
// scene does not have are kept as they are.

#include <vector>

#include "engine/services/SettingsStore.h"

struct InforBridge {
  int idBridge = 0;
  int Coin = 0;
  int CoinUnlock = 0;
  bool operator==(const InforBridge&) const = default;
  template <class V>
  void Fields(V& v) {
    v("idBridge", idBridge);
    v("Coin", Coin);
    v("CoinUnlock", CoinUnlock);
  }
};

namespace bridges {

// The stored records (created empty and saved when the key is absent or does not decode).
std::vector<InforBridge> Load(engine::SettingsStore& store);
// Replaces or appends the bridge's record and stores the list, without saving.
void Put(engine::SettingsStore& store, const InforBridge& record);
// The price still to pay for a bridge of this price: the stored remaining price kept to
// [0, price], or the full price when nothing is stored for it.
int Remaining(const std::vector<InforBridge>& stored, int id, int price);
// The ids whose stored remaining price is 0: their walls are open for good.
std::vector<int> PaidOff(engine::SettingsStore& store);

}  // namespace bridges
