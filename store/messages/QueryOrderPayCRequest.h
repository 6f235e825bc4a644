/*
 * Asks payment/query about one order; CallOnceWhenError keeps failures from the callback while
 * repeat is at least 1, so those attempts can be resent.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class QueryOrderPayCRequest : public HttpRequest {
 public:
  QueryOrderPayCRequest(const std::string& app_order_id, delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    api = "payment/query";
    AddParam("app_order_id", app_order_id);
    repeat = 3;
    repeatSpace = 0;
    timeout = 60;
    CallOnceWhenError = true;
  }
};

}  // namespace NetWork
