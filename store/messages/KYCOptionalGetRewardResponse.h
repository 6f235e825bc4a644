/*
 * Gives the kyc/reward answer its payload type; both numbers reach the visitor by reference and
 * stay 0 if it leaves them alone.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/network/Response.h"

namespace NetWork {

struct KYCOptionalGetRewardResponse_Data {
  int status = 0;
  int reward_bonus = 0;
  template <class V>
  void Fields(V& v) {
    v("status", status);
    v("reward_bonus", reward_bonus);
  }
};

struct KYCOptionalGetRewardResponse
    : ResponseWith<KYCOptionalGetRewardResponse, struct KYCOptionalGetRewardResponse_Data> {
  using Data = KYCOptionalGetRewardResponse_Data;
};

}  // namespace NetWork
