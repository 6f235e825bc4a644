/*
 * Creates a payment order at payment/order for one charge, on the named channel.
 */
#pragma once

#include <string>
#include <utility>
#include "store/common/HelperFuncs.h"
#include "store/network/HttpRequest.h"

namespace NetWork {

class CraeteOrderPayCRequest : public HttpRequest {
 public:
  CraeteOrderPayCRequest(const std::string& name, int charge_id, int use_channel_recommend,
                         delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    api = "payment/order";
    AddParam("name", name);
    AddParam("charge_id", charge_id);
    AddParam("use_channel_recommend", use_channel_recommend);
    // Drawn once in the constructor, so sending the same object again repeats its session_id,
    // while a new object gets a fresh one.
    AddParam("session_id", HelperFuncs::CreateRandomIds(32));
  }
};

}  // namespace NetWork
