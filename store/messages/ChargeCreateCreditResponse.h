/*
 * Carries the state of a card charge: its step, the form fields or page to go on with, and any
 * error. Failure is judged by the presence of error_code and not by the error text.
 * ChargeFormCommitResponse reuses this data.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "store/messages/Field.h"
#include "store/messages/JavaScript.h"
#include "store/messages/Monitor.h"
#include "store/network/Response.h"

namespace NetWork {

struct ChargeCreateCreditResponse_Data {
  std::string step;
  int charge_id = 0;
  std::string order_id;
  std::string url;
  std::string js;
  Monitor monitor;
  std::vector<JavaScript> javascript;
  std::vector<Field> fields;
  std::string _channel;
  std::int64_t user_id = 0;
  std::optional<int> id;
  std::string error;
  std::optional<int> error_handle;
  std::optional<int> error_code;
  std::optional<int> charge_activity_id;
  std::string channel;
  // The channel key: _channel, or the part of order_id before its last underscore (when one
  // follows the first character), which is then kept in _channel.
  std::string ChannelName() {
    // A name derived once is stored in _channel, so later calls return it directly and Fields
    // visits it like a received one.
    if (!_channel.empty()) return _channel;
    auto pos = order_id.rfind('_');
    // A position of 0 would leave an empty name. "pay_x_17" gives "pay_x", while "_17" and "17"
    // give "" and store nothing.
    if (pos != std::string::npos && pos >= 1) {
      _channel = order_id.substr(0, pos);
      return _channel;
    }
    return "";
  }
  // The step alone is not enough: without fields there is no form to fill in.
  bool WaitForm() const { return step == "wait_form" && !fields.empty(); }
  // A code of 0 still counts as failed, although ErrorCode() returns 0 for an absent code too;
  // test with Failed() first.
  bool Failed() const { return error_code.has_value(); }
  std::string Error() const { return error; }
  int ErrorCode() const { return error_code.value_or(0); }
  std::string ErrorEx() const {
    if (!error_code) return "";
    // Code 400 shows a fixed word in place of the server's text.
    return *error_code == 400 ? "Fail" : Error();
  }

  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("charge_id", charge_id);
    v("order_id", order_id);
    v("url", url);
    v("js", js);
    v("monitor", monitor);
    v("javascript", javascript);
    v("fields", fields);
    v("_channel", _channel);
    v("user_id", user_id);
    v("id", id);
    v("error", error);
    v("error_handle", error_handle);
    v("error_code", error_code);
    v("charge_activity_id", charge_activity_id);
    v("channel", channel);
  }
};

struct ChargeCreateCreditResponse
    : ResponseWith<ChargeCreateCreditResponse, struct ChargeCreateCreditResponse_Data> {
  using Data = ChargeCreateCreditResponse_Data;
};

}  // namespace NetWork
