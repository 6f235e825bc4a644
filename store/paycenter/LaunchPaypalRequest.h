/*
 * Sets up a call to payments/paypal; with repeat at 5, the manager sends it again after a
 * transport failure.
 */
#pragma once
// Launches a PayPal payment (POST).

#include <string>
#include <utility>

#include "store/common/FunctionDefine.h"
#include "store/paycenter/PayCenterRequest.h"

namespace NetWorkPayC {

class LaunchPaypalRequest : public PayCenterRequest {
 public:
  explicit LaunchPaypalRequest(delegate_OnResult callback) : PayCenterRequest(std::move(callback)) {
    api = "payments/paypal";
    repeat = 5;
    repeatSpace = 1.0f;
  }
};

}  // namespace NetWorkPayC
