/*
 * Gives the kyc/status answer its payload type, pairing the number with its level; unset members
 * stay 0 and empty after a visit.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/network/Response.h"

namespace NetWork {

struct KYCStatusResponse_Data {
  int status = 0;
  std::string kyc_level;
  template <class V>
  void Fields(V& v) {
    v("status", status);
    v("kyc_level", kyc_level);
  }
};

struct KYCStatusResponse : ResponseWith<KYCStatusResponse, struct KYCStatusResponse_Data> {
  using Data = KYCStatusResponse_Data;
};

}  // namespace NetWork
