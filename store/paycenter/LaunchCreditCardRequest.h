/*
 * Prepares a card payment call; values added under card_number and cvc are blanked by
 * ForgetCardFields when the manager has finished with the request.
 */
#pragma once
// Launches a card payment (POST).

#include <string>
#include <utility>

#include "store/common/FunctionDefine.h"
#include "store/paycenter/PayCenterRequest.h"

namespace NetWorkPayC {

class LaunchCreditCardRequest : public PayCenterRequest {
 public:
  explicit LaunchCreditCardRequest(delegate_OnResult callback)
      : PayCenterRequest(std::move(callback)) {
    api = "payments/credit_card";
    repeat = 5;
    repeatSpace = 1.0f;
  }
};

}  // namespace NetWorkPayC
