#pragma once
// The answer every pay-center call is read into; records derive through PayCenterResponseWith.

#include <optional>
#include <string>

#include "engine/codec/Record.h"
#include "engine/services/Log.h"

namespace NetWorkPayC {

using Json = engine::codec::MessageJson;

struct Error {
  int error_code = 0;
  std::string error_msg;
  template <class V>
  void Fields(V& v) {
    v("error_code", error_code);
    v("error_msg", error_msg);
  }
};

struct PayCenterResponse {
  std::string info;
  std::optional<int> status;
  std::optional<Error> error;

  virtual ~PayCenterResponse() = default;

  template <class V>
  void Fields(V& v) {
    v("info", info);
    v("status", status);
    v("error", error);
  }

  int Status() const { return status.value_or(-1); }
  bool IsFailed() const { return Status() != 1; }
  virtual std::string ToJson() const {
    return engine::codec::Encode<PayCenterResponse, Json>(*this);
  }
  std::string ErrorString() const {
    if (!error) return "";
    return "error_code=" + std::to_string(error->error_code) + ",error_msg=" + error->error_msg;
  }
  std::string ErrorStringToUser() const {
    if (!error || error->error_msg.find("Request Successfully") != std::string::npos)
      return "Charge Failed";
    return error->error_msg;
  }

  // The record read from the text. An unreadable text gives a fresh T without a status, so
  // it counts as failed instead of breaking the caller.
  template <class T>
  static T ToObject(const std::string& text) {
    T out;
    std::string why;
    if (!engine::codec::Decode<T, Json>(text, out, why)) {
      engine::Log().Warning("PayCenterResponse: unreadable answer ({})", why);
      out = T{};
    }
    return out;
  }
};

template <class Self, class DataT>
struct PayCenterResponseWith : PayCenterResponse {
  DataT data{};
  template <class V>
  void Fields(V& v) {
    PayCenterResponse::Fields(v);
    v("data", data);
  }
  std::string ToJson() const override {
    return engine::codec::Encode<Self, Json>(static_cast<const Self&>(*this));
  }
};

}  // namespace NetWorkPayC
