/*
 * Describes the data part of a Cash App answer, with a url and a monitor record. It holds no
 * status of its own, so success is read from the envelope through Status or IsFailed.
 */
#pragma once
// Answer of a Cash App launch.

#include <string>
#include <vector>
#include "store/messages/Monitor.h"
#include "store/paycenter/PayCenterResponse.h"

namespace NetWorkPayC {

struct LaunchCashAppResponse_Data {
  std::string step;
  std::string order_no;
  std::string app_order_id;
  std::string url;
  NetWork::Monitor monitor;
  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("order_no", order_no);
    v("app_order_id", app_order_id);
    v("url", url);
    v("monitor", monitor);
  }
};

struct LaunchCashAppResponse
    : PayCenterResponseWith<LaunchCashAppResponse, LaunchCashAppResponse_Data> {
  using Data = LaunchCashAppResponse_Data;
};

}  // namespace NetWorkPayC
