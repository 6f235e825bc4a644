/*
 * Carries the outcome of a committed payment: the charge's state, the balance, the charged amount
 * and the adjust data. Balance is used both for what the user holds and for what was charged, so
 * the two must not be mixed up.
 */
#pragma once
// Answer of "charge/webview/commit".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/messages/AdjustData.h"
#include "store/messages/Balance.h"
#include "store/network/Response.h"

namespace NetWork {

struct ChargeWebviewCommitResponse_Data {
  std::string step;
  int charge_id = 0;
  int status = 0;
  std::string order_id;
  Balance balance;
  std::int64_t user_id = 0;
  int id = 0;
  std::string error;
  // A plain int, unlike the optional in the card charge answer, so an absent value and 0 look the
  // same.
  int error_handle = 0;
  std::optional<int> charge_activity_id;
  Balance charge_amount;
  std::string channel;
  // Kept as text, while the amounts in Balance are doubles.
  std::string net_amount;
  AdjustData adjust;
  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("charge_id", charge_id);
    v("status", status);
    v("order_id", order_id);
    v("balance", balance);
    v("user_id", user_id);
    v("id", id);
    v("error", error);
    v("error_handle", error_handle);
    v("charge_activity_id", charge_activity_id);
    v("charge_amount", charge_amount);
    v("channel", channel);
    v("net_amount", net_amount);
    v("adjust", adjust);
  }
};

struct ChargeWebviewCommitResponse
    : ResponseWith<ChargeWebviewCommitResponse, struct ChargeWebviewCommitResponse_Data> {
  using Data = ChargeWebviewCommitResponse_Data;
};

}  // namespace NetWork
