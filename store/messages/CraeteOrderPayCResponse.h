/*
 * Carries a created payment order with its risk state and the extra parameters for the payment.
 * The risk checks read the step, the end time and the ServerTimeTool clock, which must be set
 * first. GetExtraParamJson is no plain getter: it adds the device description to the stored
 * extra_params, which Fields also visits.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "store/common/HelperFuncs.h"
#include "store/common/ServerTimeTool.h"
#include "store/messages/KycInfo.h"
#include "store/network/Response.h"

namespace NetWork {

struct CraeteOrderPayCResponse_Data {
  std::string app_order_id;
  double amount = 0;
  std::string call_back_url;
  std::string currency;
  int charge_id = 0;
  std::string step;
  std::optional<std::int64_t> risk_charge_end_time;
  bool except_risk_control = false;
  std::string app_data;
  std::vector<std::string> white_list;
  KycInfo kyc_info;
  std::optional<std::map<std::string, Json>> extra_params;
  bool IsRiskStep() const { return !step.empty() && step == "risk_control"; }
  // All conditions must hold, so except_risk_control lifts the hold even before the end time. With
  // an end of 1000 and no exception, 999 is in risk and 1000 is not.
  bool IsInRisk() const {
    return IsRiskStep() && risk_charge_end_time &&
           ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time &&
           !except_risk_control;
  }
  bool IsRiskUser() const { return step == "risk_user"; }
  // Adds the device description to extra_params and yields it as JSON; "" when one of its
  // keys is already there.
  std::string GetExtraParamJson() {
    // An answer without extra_params starts from an empty map, so the result then holds just the
    // device keys.
    if (!extra_params) extra_params.emplace();
    auto& device = HelperFuncs::Device();
    const std::pair<const char*, Json> add[] = {{"user_agent", device.OperatingSystem()},
                                                {"platform", "Android"},
                                                {"app_vesion", device.AppVersion()},
                                                {"device_model", device.DeviceModel()},
                                                {"mobile_uid", 0},
                                                {"language", device.SystemLanguage()},
                                                {"client_ips", 0}};
    // emplace never overwrites, so a key sent by the server stops the call. The keys added by a
    // successful call stay in the map, so a second call returns ""; keep the first result.
    for (const auto& [key, value] : add)
      if (!extra_params->emplace(key, value).second) return "";
    // Written in the order the keys were added.
    Json out = Json::object();
    // The map sorts its keys, which would put app_vesion first; walking the array puts user_agent
    // first instead.
    for (const auto& [key, value] : add) out[key] = value;
    // The device keys are in the map by now, so contains skips them and only the server's own keys
    // are appended, in sorted order.
    for (const auto& [key, value] : *extra_params)
      if (!out.contains(key)) out[key] = value;
    return out.dump();
  }

  template <class V>
  void Fields(V& v) {
    v("app_order_id", app_order_id);
    v("amount", amount);
    v("call_back_url", call_back_url);
    v("currency", currency);
    v("charge_id", charge_id);
    v("step", step);
    v("risk_charge_end_time", risk_charge_end_time);
    v("except_risk_control", except_risk_control);
    v("app_data", app_data);
    v("white_list", white_list);
    v("kyc_info", kyc_info);
    v("extra_params", extra_params);
  }
};

struct CraeteOrderPayCResponse
    : ResponseWith<CraeteOrderPayCResponse, struct CraeteOrderPayCResponse_Data> {
  using Data = CraeteOrderPayCResponse_Data;
};

}  // namespace NetWork
