/*
 * Gives the payment/query answer its payload type, joining the order's own values with nested
 * balance, commodity, verification and adjust objects. Fields passes the nested objects to the
 * visitor whole, under one key apiece, so the visitor must be able to handle those types too.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/messages/AdjustData.h"
#include "store/messages/Balance.h"
#include "store/messages/Commodity.h"
#include "store/messages/KYCOptionalInfoData.h"
#include "store/network/Response.h"

namespace NetWork {

struct QueryOrderPayCResponse_Data {
  int id = 0;
  std::string order_no;
  std::string app_order_id;
  int charge_id = 0;
  double amount = 0;
  int status = 0;
  std::string source_name;
  Balance balance;
  double net_amount = 0;
  Commodity recommend_charge;
  int error_code = 0;
  std::string error_msg;
  std::string tips_msg;
  KYCOptionalInfoData kyc_info_optional;
  AdjustData adjust;
  std::string ChannelName() const { return source_name; }
  std::string ErrorMsg() const { return error_msg; }
  // Prefers tips_msg and falls back to error_msg: an empty tips_msg with error_msg "declined"
  // gives "declined". The result is empty when both are.
  std::string TipsMsg() const { return tips_msg.empty() ? ErrorMsg() : tips_msg; }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("order_no", order_no);
    v("app_order_id", app_order_id);
    v("charge_id", charge_id);
    v("amount", amount);
    v("status", status);
    v("source_name", source_name);
    v("balance", balance);
    v("net_amount", net_amount);
    v("recommend_charge", recommend_charge);
    v("error_code", error_code);
    v("error_msg", error_msg);
    v("tips_msg", tips_msg);
    v("kyc_info_optional", kyc_info_optional);
    v("adjust", adjust);
  }
};

struct QueryOrderPayCResponse
    : ResponseWith<QueryOrderPayCResponse, struct QueryOrderPayCResponse_Data> {
  using Data = QueryOrderPayCResponse_Data;
};

}  // namespace NetWork
