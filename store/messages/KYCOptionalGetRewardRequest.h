/*
 * Prepares a kyc/reward call for one level and raises repeat above the base default of 1 before
 * the request is sent.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class KYCOptionalGetRewardRequest : public HttpRequest {
 public:
  KYCOptionalGetRewardRequest(const std::string& kycLevel, delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    api = "kyc/reward";
    AddParam("kyc_level", kycLevel);
    repeat = 3;
    repeatSpace = 1.0f;
  }
};

}  // namespace NetWork
