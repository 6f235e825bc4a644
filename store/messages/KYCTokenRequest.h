/*
 * Prepares a kyc/token call for one level; the api string also selects the parser for its answer.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class KYCTokenRequest : public HttpRequest {
 public:
  KYCTokenRequest(const std::string& kycLevel, delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    api = "kyc/token";
    AddParam("kyc_level", kycLevel);
  }
};

}  // namespace NetWork
