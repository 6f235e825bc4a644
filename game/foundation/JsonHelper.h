#pragma once
// The JSON codec of saved state, built on the one record codec: records are encoded with
// engine::codec::Encode/Decode directly, lists inside the envelope {"Items":[...]}.

#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Record.h"
#include "engine/services/Log.h"

struct JsonHelper {
  // The list envelope.
  template <class T>
  struct Wrapper {
    std::vector<T> Items;
    template <class V>
    void Fields(V& v) {
      v("Items", Items);
    }
  };

  // List codec, encode: {"Items":[...]} in list order; an empty list gives {"Items":[]}.
  template <class T>
  static std::string ToJson(const std::vector<T>& list) {
    Wrapper<T> w{list};
    return engine::codec::Encode(w);
  }

  // List codec, decode. False (out untouched, error set) when the text is not an envelope
  // of T records; an object without "Items" is not one.
  template <class T>
  static bool TryFromJson(std::string_view json, std::vector<T>& out, std::string& error) {
    using Json = engine::codec::SaveJson;
    Json j = Json::parse(json.begin(), json.end(), nullptr, false);
    if (j.is_discarded()) {
      error = "not valid JSON";
      return false;
    }
    if (!j.is_object() || !j.contains("Items")) {
      error = std::string("$: expected a list envelope, found ") + j.type_name();
      return false;
    }
    Wrapper<T> w;
    if (!engine::codec::FromJson(j, w, error)) return false;
    out = std::move(w.Items);
    return true;
  }

  // List codec, decode; a text that does not decode gives an empty list and a log line.
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    std::vector<T> out;
    std::string error;
    if (!TryFromJson(json, out, error)) engine::Log().Error("JsonHelper: {}", error);
    return out;
  }
  template <class T>
  static std::vector<T> FromJsontoList(std::string_view json) {
    return FromJson<T>(json);
  }

  // General mapping for server message bodies (doubles keep their precision there). Saved
  // records never go through these two.
  template <class T>
  static std::string ToJsonObject(const T& o) {
    return engine::codec::Encode<T, engine::codec::MessageJson>(o);
  }
  template <class T>
  static bool ToObject(std::string_view jsons, T& out, std::string& error) {
    return engine::codec::Decode<T, engine::codec::MessageJson>(jsons, out, error);
  }
};
