#pragma once
// Asks for the state of a pay-center order (GET).

#include <string>
#include <utility>

#include "store/common/FunctionDefine.h"
#include "store/paycenter/PayCenterRequest.h"

namespace NetWorkPayC {

class QueryOrderRequest : public PayCenterRequest {
 public:
  QueryOrderRequest(const std::string& order_no, delegate_OnResult callback)
      : PayCenterRequest(std::move(callback)) {
    api = "client/orders/query";
    AddParam("order_no", order_no);
    timeout = 60;
    repeat = 5;
    repeatSpace = 2.0f;
  }
};

}  // namespace NetWorkPayC
