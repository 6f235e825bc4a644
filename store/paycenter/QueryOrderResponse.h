/*
 * Describes the data part of an order query. Two statuses meet here: the envelope's tells whether
 * the query succeeded, and the one in data tells how far the order has come.
 */
#pragma once
// Answer of an order query; status is a QueryOrderState.

#include <string>
#include <vector>
#include "store/paycenter/PayCenterResponse.h"
#include "store/paycenter/QueryOrderState.h"

namespace NetWorkPayC {

struct QueryOrderResponse_Data {
  std::string request_id;
  std::string order_no;
  std::string app_order_id;
  std::string currency;
  // The money members are text, so their digits are kept as received, with no rounding.
  std::string amount;
  std::string fee;
  std::string net_amount;
  // Envelope status 1 with 1 here is a successful query for an order still Paying; PaySuccess is
  // 3.
  int status = 0;
  std::string created_at;
  std::string pay_at;
  template <class V>
  void Fields(V& v) {
    v("request_id", request_id);
    v("order_no", order_no);
    v("app_order_id", app_order_id);
    v("currency", currency);
    v("amount", amount);
    v("fee", fee);
    v("net_amount", net_amount);
    v("status", status);
    v("created_at", created_at);
    v("pay_at", pay_at);
  }
};

struct QueryOrderResponse : PayCenterResponseWith<QueryOrderResponse, QueryOrderResponse_Data> {
  using Data = QueryOrderResponse_Data;
};

}  // namespace NetWorkPayC
