/*
 * Carries a deposit charge as plain values; Fields passes a visitor each member by reference with
 * its key, so one list can serve both filling and reading, and a new member stays invisible until
 * added there.
 */
#pragma once
// The charge parameters the deposit flow builds on the device.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NetWork {

struct DepositChargeData {
  std::string name;
  std::string method;
  std::string merchant_id;
  std::string app_order_id;
  double amount = 0;
  std::string call_back_url;
  std::string currency;
  int charge_id = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("method", method);
    v("merchant_id", merchant_id);
    v("app_order_id", app_order_id);
    v("amount", amount);
    v("call_back_url", call_back_url);
    v("currency", currency);
    v("charge_id", charge_id);
  }
};

}  // namespace NetWork
