#pragma once
// A purchasable pack of the store.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct Commodity {
  int id = 0;
  std::string type;
  double amount = 0;
  std::map<std::string, double> extra_items;
  int posision = 0;
  std::optional<int> first_buy;
  std::string productId;
  std::string productType;
  int extra_recommend = 0;

  bool IsFirstBuy() const { return first_buy && *first_buy > 0; }
  int UseChannelRecommend() const { return extra_recommend > 0 ? 1 : 0; }
  double RewardCash() const { return Item("1"); }
  double RewardDiamond() const { return Item("2"); }
  double StartTime() const { return Item("start_time"); }
  int PackId() const { return Truncated(Item("pack_id")); }
  int CardNum() const { return Truncated(Item("card_number")); }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("amount", amount);
    v("extra_items", extra_items);
    v("posision", posision);
    v("first_buy", first_buy);
    v("productId", productId);
    v("productType", productType);
    v("extra_recommend", extra_recommend);
  }

 private:
  double Item(const std::string& key) const {
    auto it = extra_items.find(key);
    return it == extra_items.end() ? 0 : it->second;
  }
  // The values come from the server: one that does not fit an int counts as absent instead
  // of an undefined conversion.
  static int Truncated(double v) {
    return v > -2147483649.0 && v < 2147483648.0 ? static_cast<int>(v) : 0;
  }
};

}  // namespace NetWork
