/*
 * Holds an amount and an is_push number, which Fields hands to a visitor by key.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct AdjustData {
  double amount = 0;
  int is_push = 0;
  template <class V>
  void Fields(V& v) {
    v("amount", amount);
    v("is_push", is_push);
  }
};

}  // namespace NetWork
