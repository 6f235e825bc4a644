/*
 * Prepares a kyc/submit call with the level and type as parameters; nothing is sent until Post or
 * Get is called.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class KYCCompleteRequest : public HttpRequest {
 public:
  KYCCompleteRequest(const std::string& kycLevel, int authType, delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    api = "kyc/submit";
    AddParam("kyc_level", kycLevel);
    AddParam("kyc_type", authType);
  }
};

}  // namespace NetWork
