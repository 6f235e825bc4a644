/*
 * Turns answer text into typed records and back. Fields lists a record's members by key for the
 * codec, so a member left out of it is neither read nor written. ToObject is the way in and
 * returns a record even when decoding fails, so callers test code rather than a pointer. ToJson is
 * virtual, so a call through a Response pointer still writes the derived record with its data.
 */
#pragma once
// The envelope every game-server answer is read into. Message records derive from it through
// ResponseWith<Self, Data>, which adds the "data" member.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Record.h"

namespace NetWork {

using Json = engine::codec::MessageJson;

struct PopupNotice {
  int id = 0;
  int type = 0;
  int start_time = 0;
  int end_time = 0;
  std::string title;
  std::string describe;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("start_time", start_time);
    v("end_time", end_time);
    v("title", title);
    v("describe", describe);
  }
};

struct HttpNotification {
  std::string name;
  template <class V>
  void Fields(V& v) {
    v("name", name);
  }
};

struct Response {
  int code = 0;
  std::optional<std::int64_t> time;
  std::string message;
  std::string error;
  std::vector<std::string> errors;
  std::map<std::string, Json> tag;
  std::optional<PopupNotice> popup_notice;
  std::vector<HttpNotification> notification;

  virtual ~Response() = default;

  template <class V>
  void Fields(V& v) {
    v("code", code);
    v("time", time);
    v("message", message);
    v("error", error);
    v("errors", errors);
    v("tag", tag);
    v("popup_notice", popup_notice);
    v("notification", notification);
  }

  // An answer without a time gives 0, so read the optional itself to tell a missing time from a
  // zero one.
  std::int64_t TimeSpan() const { return time.value_or(0); }
  const std::string& Error() const { return error; }
  bool HasPopupNotice() const { return popup_notice.has_value(); }
  virtual std::string ToJson() const { return engine::codec::Encode<Response, Json>(*this); }

  // The record read from the text; on failure a fresh T with code 100000 and the reason.
  template <class T>
  static T ToObject(const std::string& json) {
    T out;
    std::string why;
    if (!engine::codec::Decode<T, Json>(json, out, why)) {
      out = T{};
      out.code = 100000;
      out.error = why;
    }
    return out;
  }
};

template <class Self, class DataT>
struct ResponseWith : Response {
  DataT data{};
  template <class V>
  void Fields(V& v) {
    // Fields is a template and cannot be virtual; this one hides the base version and must call
    // it, or the envelope members would be lost.
    Response::Fields(v);
    v("data", data);
  }
  std::string ToJson() const override {
    // The cast is valid because a record passes its own type as Self.
    return engine::codec::Encode<Self, Json>(static_cast<const Self&>(*this));
  }
};

}  // namespace NetWork
