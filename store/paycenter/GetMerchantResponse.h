/*
 * Describes the data part of a merchant answer; PayCenterResponseWith wraps it in the info, status
 * and error envelope, and PayCenterResponse::ToObject reads both in one pass.
 */
#pragma once
// Answer of a merchant lookup.

#include <string>
#include <vector>
#include "store/paycenter/PayCenterResponse.h"

namespace NetWorkPayC {

struct GetMerchantResponse_Data {
  int id = 0;
  std::string merchant_id;
  std::string gateway;
  std::string group;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("merchant_id", merchant_id);
    v("gateway", gateway);
    v("group", group);
  }
};

struct GetMerchantResponse : PayCenterResponseWith<GetMerchantResponse, GetMerchantResponse_Data> {
  using Data = GetMerchantResponse_Data;
};

}  // namespace NetWorkPayC
