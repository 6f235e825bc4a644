#pragma once
// The record codec: a record lists its fields once,
//
//   struct InforRewardLogin {
//     int numDay = 0; bool isReward = false;
//     template <class V> void Fields(V& v) { v("numDay", numDay); v("isReward", isReward); }
//   };
//
// and that list both encodes (members in declaration order, compact) and decodes (fields
// found by name; missing members keep their defaults; unknown members are ignored; a member
// of the wrong type fails the whole decode with a message naming its path).
//
// Field types: bool, integers and enumerations (as numbers), float, double, std::string,
// Vec3 ({"x":..,"y":..,"z":..}), nested records, std::vector, std::map<std::string, T>, and
// std::optional (left out when empty, left empty when missing or null; a number given as null
// keeps its default too), and the JSON type of the
// flavour itself (a member of any shape, kept as it is).
//
// Two JSON flavours: SaveJson keeps floats as floats, so 0.1f prints as 0.1 (saved records);
// MessageJson keeps doubles (server messages).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/codec/NumberChars.h"
#include "engine/math/Math.h"

namespace engine::codec {

using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                      std::int64_t, std::uint64_t, float>;
using MessageJson = nlohmann::ordered_json;

namespace detail {
struct Probe {
  template <class F>
  void operator()(const char*, F&) {}
};
}  // namespace detail

template <class T>
concept RecordType = requires(T& t, detail::Probe& p) {
  t.Fields(p);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// ---------------------------------------------------------------- encode

template <class Json, class T>
Json ToJson(const T& value);

template <class Json>
struct Encoder {
  Json* out;
  template <class F>
  void operator()(const char* name, const F& field) {
    if constexpr (IsOptional<F>::value) {
      if (field) (*out)[name] = ToJson<Json>(*field);
    } else {
      (*out)[name] = ToJson<Json>(field);
    }
  }
};

template <class Json, class T>
Json ToJson(const T& value) {
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return Json(static_cast<typename Json::number_float_t>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    Json j = Json::object();
    j["x"] = static_cast<typename Json::number_float_t>(value.x);
    j["y"] = static_cast<typename Json::number_float_t>(value.y);
    j["z"] = static_cast<typename Json::number_float_t>(value.z);
    return j;
  } else if constexpr (IsVector<T>::value) {
    Json j = Json::array();
    for (const auto& e : value) j.push_back(ToJson<Json>(e));
    return j;
  } else if constexpr (IsStringMap<T>::value) {
    Json j = Json::object();
    for (const auto& [k, v] : value) j[k] = ToJson<Json>(v);
    return j;
  } else if constexpr (IsOptional<T>::value) {
    return value ? ToJson<Json>(*value) : Json();
  } else {
    static_assert(RecordType<T>, "type has no Fields(visitor)");
    Json j = Json::object();
    Encoder<Json> enc{&j};
    const_cast<T&>(value).Fields(enc);
    return j;
  }
}

// Text written straight from the field lists, byte for byte what ToJson(value).dump() gives,
// without building the tree first (saved lists are encoded on every change).
namespace detail {

template <class Json>
void WriteString(std::string& out, const std::string& s) {
  bool plain = true;
  for (unsigned char c : s)
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  if (plain) {
    out += '"';
    out += s;
    out += '"';
  } else {
    // Escapes as the tree form does. Bytes that are not UTF-8 (a server's text quoted in an
    // error) are replaced: a throwing writer would end whoever logs the record.
    out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

template <class Json, class F>
void WriteFloat(std::string& out, F value) {
  auto x = static_cast<typename Json::number_float_t>(value);
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  char buf[64];
  char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, x);
  out.append(buf, end);
}

template <class I>
void WriteInteger(std::string& out, I value) {
  char buf[24];
  auto r = engine::codec::ToChars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

template <class Json, class T>
void WriteText(std::string& out, const T& value);

template <class Json>
struct TextEncoder {
  std::string* out;
  bool first = true;
  template <class F>
  void operator()(const char* name, const F& field) {
    if constexpr (IsOptional<F>::value) {
      if (!field) return;
    }
    *out += first ? '{' : ',';
    first = false;
    *out += '"';
    *out += name;
    *out += "\":";
    if constexpr (IsOptional<F>::value) {
      WriteText<Json>(*out, *field);
    } else {
      WriteText<Json>(*out, field);
    }
  }
};

template <class Json, class T>
void WriteText(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, Json>) {
    out += value.dump();
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    WriteInteger(out, static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<T>) {
    WriteInteger(out, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    WriteFloat<Json>(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    WriteString<Json>(out, value);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    out += "{\"x\":";
    WriteFloat<Json>(out, value.x);
    out += ",\"y\":";
    WriteFloat<Json>(out, value.y);
    out += ",\"z\":";
    WriteFloat<Json>(out, value.z);
    out += '}';
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& e : value) {
      if (!first) out += ',';
      first = false;
      WriteText<Json>(out, e);
    }
    out += ']';
  } else if constexpr (IsStringMap<T>::value) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : value) {
      if (!first) out += ',';
      first = false;
      WriteString<Json>(out, k);
      out += ':';
      WriteText<Json>(out, v);
    }
    out += '}';
  } else if constexpr (IsOptional<T>::value) {
    if (value)
      WriteText<Json>(out, *value);
    else
      out += "null";
  } else {
    static_assert(RecordType<T>, "type has no Fields(visitor)");
    TextEncoder<Json> enc{&out};
    const_cast<T&>(value).Fields(enc);
    out += enc.first ? "{}" : "}";
  }
}

}  // namespace detail

// Compact text, members in declaration order.
template <class T, class Json = SaveJson>
std::string Encode(const T& value) {
  std::string out;
  out.reserve(256);
  detail::WriteText<Json>(out, value);
  return out;
}

// ---------------------------------------------------------------- decode

template <class Json, class T>
bool FromJson(const Json& j, T& out, std::string& error, const std::string& path = "$");

template <class Json>
struct Decoder {
  const Json* in;
  std::string* error;
  const std::string* path;
  bool ok = true;
  std::string sub;  // one buffer for every member's path
  template <class F>
  void operator()(const char* name, F& field) {
    if (!ok) return;
    auto it = in->find(name);
    if (it == in->end()) return;  // missing: keep the default
    sub.assign(*path).append(".").append(name);
    if constexpr (IsOptional<F>::value) {
      if (it->is_null()) return;  // an optional member given as null is absent
      typename F::value_type v{};
      if (!FromJson(*it, v, *error, sub)) {
        ok = false;
        return;
      }
      field = std::move(v);
    } else if constexpr ((std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) ||
                         std::is_enum_v<F>) {
      if (it->is_null()) return;  // a number given as null keeps its default, like a missing one
      ok = FromJson(*it, field, *error, sub);
    } else {
      ok = FromJson(*it, field, *error, sub);
    }
  }
};

template <class Json, class T>
bool FromJson(const Json& j, T& out, std::string& error, const std::string& path) {
  auto fail = [&](const char* expected) {
    error = path + ": expected " + expected + ", found " + j.type_name();
    return false;
  };
  if constexpr (std::is_same_v<T, Json>) {
    out = j;
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return fail("a boolean");
    out = j.template get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    using U = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
    using I = typename U::type;
    if (!j.is_number_integer()) return fail("an integer");
    if (j.is_number_unsigned()) {
      auto v = j.template get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
        return fail("a smaller integer");
      out = static_cast<T>(static_cast<I>(v));
    } else {
      auto v = j.template get<std::int64_t>();
      if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
          (v > 0 && static_cast<std::uint64_t>(v) >
                        static_cast<std::uint64_t>(std::numeric_limits<I>::max()))) {
        return fail("a smaller integer");
      }
      out = static_cast<T>(static_cast<I>(v));
    }
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return fail("a number");
    out = j.template get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return fail("a string");
    out = j.template get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<T, Vec3>) {
    if (!j.is_object()) return fail("an object");
    for (auto [name, ptr] :
         {std::pair{"x", &out.x}, std::pair{"y", &out.y}, std::pair{"z", &out.z}}) {
      auto it = j.find(name);
      if (it == j.end()) continue;
      if (!FromJson(*it, *ptr, error, path + "." + name)) return false;
    }
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return fail("an array");
    T result;
    result.reserve(j.size());
    std::string sub;
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename T::value_type e{};
      sub.assign(path).append("[").append(std::to_string(i)).append("]");
      if (!FromJson(j[i], e, error, sub)) return false;
      result.push_back(std::move(e));
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return fail("an object");
    T result;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type v{};
      if (!FromJson(it.value(), v, error, path + "." + it.key())) return false;
      result.emplace(it.key(), std::move(v));
    }
    out = std::move(result);
    return true;
  } else {
    static_assert(RecordType<T>, "type has no Fields(visitor)");
    if (!j.is_object()) return fail("an object");
    Decoder<Json> dec{&j, &error, &path, true, {}};
    out.Fields(dec);
    return dec.ok;
  }
}

// Decodes text into out (defaults kept for missing members). On failure out is left as
// it was and error says why.
template <class T, class Json = SaveJson>
bool Decode(std::string_view text, T& out, std::string& error) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  T tmp = out;
  if (!FromJson(j, tmp, error)) return false;
  out = std::move(tmp);
  return true;
}

}  // namespace engine::codec
