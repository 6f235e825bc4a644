/*
 * Describes the data part of an Apple Pay answer, which has no url member, unlike the Cash App and
 * PayPal ones.
 */
#pragma once
// Answer of an Apple Pay launch.

#include <string>
#include <vector>
#include "store/paycenter/PayCenterResponse.h"

namespace NetWorkPayC {

struct LaunchApplePayResponse_Data {
  std::string step;
  std::string order_no;
  std::string app_order_id;
  // Separate from the envelope's status, which is the one IsFailed tests.
  int status = 0;
  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("order_no", order_no);
    v("app_order_id", app_order_id);
    v("status", status);
  }
};

struct LaunchApplePayResponse
    : PayCenterResponseWith<LaunchApplePayResponse, LaunchApplePayResponse_Data> {
  using Data = LaunchApplePayResponse_Data;
};

}  // namespace NetWorkPayC
