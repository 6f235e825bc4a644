/*
 * Prepares a kyc/info call whose sole own parameter is the level; the signature and timestamp join
 * at build time.
 */
#pragma once

#include <string>
#include <utility>
#include "store/network/HttpRequest.h"

namespace NetWork {

class KYCOptionalInfoRequest : public HttpRequest {
 public:
  KYCOptionalInfoRequest(const std::string& kycLevel, delegate_OnResult callback)
      : HttpRequest(std::move(callback)) {
    api = "kyc/info";
    AddParam("kyc_level", kycLevel);
  }
};

}  // namespace NetWork
