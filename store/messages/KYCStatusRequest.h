/*
 * Prepares a kyc/status call for one level; the answer comes back through the callback moved into
 * the base.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class KYCStatusRequest : public HttpRequest {
 public:
  KYCStatusRequest(const std::string& kycLevel, delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    api = "kyc/status";
    AddParam("kyc_level", kycLevel);
  }
};

}  // namespace NetWork
