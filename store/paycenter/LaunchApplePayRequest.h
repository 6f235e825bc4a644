/*
 * Presets the path and resend settings for an Apple Pay launch; no payment parameters are added
 * here, so the caller supplies them through AddParam.
 */
#pragma once
// Launches an Apple Pay payment.

#include <string>
#include <utility>

#include "store/common/FunctionDefine.h"
#include "store/paycenter/PayCenterRequest.h"

namespace NetWorkPayC {

class LaunchApplePayRequest : public PayCenterRequest {
 public:
  explicit LaunchApplePayRequest(delegate_OnResult callback)
      : PayCenterRequest(std::move(callback)) {
    api = "payments/apple_pay";
    repeat = 5;
    repeatSpace = 1.0f;
  }
};

}  // namespace NetWorkPayC
