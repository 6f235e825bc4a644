/*
 * Carries a newly created charge and tells whether it is still held by the risk step. The hold is
 * measured on the ServerTimeTool clock, so that must have been set before IsInRisk is asked.
 */
#pragma once
// Answer of "charge/create/" + method.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/common/ServerTimeTool.h"
#include "store/messages/Monitor.h"
#include "store/network/Response.h"

namespace NetWork {

struct ChargeCreateResponse_Data {
  std::string step;
  int charge_id = 0;
  std::string order_id;
  std::string url;
  std::optional<std::int64_t> risk_charge_end_time;
  Monitor monitor;
  bool IsRiskStep() const { return !step.empty() && step == "risk_control"; }
  // The end time itself is outside the hold: with an end of 1000, server time 999 is in risk and
  // 1000 is not. Without an end time the answer is false.
  bool IsInRisk() const {
    return IsRiskStep() && risk_charge_end_time &&
           ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time;
  }

  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("charge_id", charge_id);
    v("order_id", order_id);
    v("url", url);
    v("risk_charge_end_time", risk_charge_end_time);
    v("monitor", monitor);
  }
};

struct ChargeCreateResponse : ResponseWith<ChargeCreateResponse, struct ChargeCreateResponse_Data> {
  using Data = ChargeCreateResponse_Data;
};

}  // namespace NetWork
