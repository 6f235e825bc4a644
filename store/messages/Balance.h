/*
 * Holds the parts of a balance. Cash is money plus bonus, so 10 and 2.5 give 12.5, while chips are
 * counted apart.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct Balance {
  double money = 0;
  int chips = 0;
  double bonus = 0;
  double Cash() const { return money + bonus; }
  int Diamond() const { return chips; }
  template <class V>
  void Fields(V& v) {
    v("money", money);
    v("chips", chips);
    v("bonus", bonus);
  }
};

}  // namespace NetWork
