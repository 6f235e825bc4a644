/*
 * Gives the kyc/token answer its payload type; a token the visitor does not set stays empty, and
 * status stays 0.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/network/Response.h"

namespace NetWork {

struct KYCTokenResponse_Data {
  int status = 0;
  std::string token;
  template <class V>
  void Fields(V& v) {
    v("status", status);
    v("token", token);
  }
};

struct KYCTokenResponse : ResponseWith<KYCTokenResponse, struct KYCTokenResponse_Data> {
  using Data = KYCTokenResponse_Data;
};

}  // namespace NetWork
