/*
 * Gives the kyc/info answer its payload type, with token, level and state read in one pass through
 * Fields. Values the visitor does not set stay empty, 0 or false, so a 0 may mean either a sent
 * zero or no value.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/network/Response.h"

namespace NetWork {

struct KYCOptionalInfoResponse_Data {
  std::string token;
  std::string kyc_level;
  int status = 0;
  int need_kyc = 0;
  int reward_bonus = 0;
  int kyc_type = 0;
  int kyc_source = 0;
  bool is_artificial = false;
  template <class V>
  void Fields(V& v) {
    v("token", token);
    v("kyc_level", kyc_level);
    v("status", status);
    v("need_kyc", need_kyc);
    v("reward_bonus", reward_bonus);
    v("kyc_type", kyc_type);
    v("kyc_source", kyc_source);
    v("is_artificial", is_artificial);
  }
};

struct KYCOptionalInfoResponse
    : ResponseWith<KYCOptionalInfoResponse, struct KYCOptionalInfoResponse_Data> {
  using Data = KYCOptionalInfoResponse_Data;
};

}  // namespace NetWork
