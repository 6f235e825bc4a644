/*
 * Prepares a call to payments/citcon_cashapp; parameters beyond the nonce, app key and user id
 * have to be added before it is sent.
 */
#pragma once
// Launches a Cash App payment (POST).

#include <string>
#include <utility>

#include "store/common/FunctionDefine.h"
#include "store/paycenter/PayCenterRequest.h"

namespace NetWorkPayC {

class LaunchCashAppRequest : public PayCenterRequest {
 public:
  explicit LaunchCashAppRequest(delegate_OnResult callback)
      : PayCenterRequest(std::move(callback)) {
    api = "payments/citcon_cashapp";
    repeat = 5;
    repeatSpace = 1.0f;
  }
};

}  // namespace NetWorkPayC
