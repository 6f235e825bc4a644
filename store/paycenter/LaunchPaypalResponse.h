/*
 * Describes the data part of a PayPal answer, read together with the envelope that
 * PayCenterResponseWith adds.
 */
#pragma once
// Answer of a PayPal launch.

#include <string>
#include <vector>
#include "store/messages/Monitor.h"
#include "store/paycenter/PayCenterResponse.h"

namespace NetWorkPayC {

struct LaunchPaypalResponse_Data {
  std::string step;
  std::string order_no;
  std::string app_order_id;
  std::string url;
  // Defaults to 0 when absent, whereas a missing envelope status reads as -1 through Status; the
  // two are independent.
  int status = 0;
  NetWork::Monitor monitor;
  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("order_no", order_no);
    v("app_order_id", app_order_id);
    v("url", url);
    v("status", status);
    v("monitor", monitor);
  }
};

struct LaunchPaypalResponse
    : PayCenterResponseWith<LaunchPaypalResponse, LaunchPaypalResponse_Data> {
  using Data = LaunchPaypalResponse_Data;
};

}  // namespace NetWorkPayC
