/*
 * Gives the kyc/submit answer its payload type; a number the visitor does not set through Fields
 * keeps its default of 0.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/network/Response.h"

namespace NetWork {

struct KYCCompleteResponse_Data {
  int status = 0;
  int kyc_status = 0;
  template <class V>
  void Fields(V& v) {
    v("status", status);
    v("kyc_status", kyc_status);
  }
};

struct KYCCompleteResponse : ResponseWith<KYCCompleteResponse, struct KYCCompleteResponse_Data> {
  using Data = KYCCompleteResponse_Data;
};

}  // namespace NetWork
