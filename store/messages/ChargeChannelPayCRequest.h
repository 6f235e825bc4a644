/*
 * Asks payment/user/channel for the payment channels and sets its own timeout of 15 seconds.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class ChargeChannelPayCRequest : public HttpRequest {
 public:
  explicit ChargeChannelPayCRequest(delegate_OnResult callback) : HttpRequest(std::move(callback)) {
    api = "payment/user/channel";
    timeout = 15;
  }
};

}  // namespace NetWork
