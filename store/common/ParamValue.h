#pragma once
// A request parameter's value: nothing, a bool, a number or a text. Its text form is what is
// signed and sent: integers plain, fractions in invariant form with "." whatever the locale,
// bools as True/False (the servers' expected form).

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/codec/Record.h"

class ParamValue {
 public:
  using Value = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t,
                             std::uint64_t, float, double, std::string>;

  ParamValue() = default;
  ParamValue(std::nullptr_t) {}
  ParamValue(bool v) : value_(v) {}
  ParamValue(int v) : value_(static_cast<std::int32_t>(v)) {}
  ParamValue(unsigned v) : value_(static_cast<std::uint32_t>(v)) {}
  ParamValue(long v) : value_(static_cast<std::int64_t>(v)) {}
  ParamValue(long long v) : value_(static_cast<std::int64_t>(v)) {}
  ParamValue(unsigned long v) : value_(static_cast<std::uint64_t>(v)) {}
  ParamValue(unsigned long long v) : value_(static_cast<std::uint64_t>(v)) {}
  ParamValue(float v) : value_(v) {}
  ParamValue(double v) : value_(v) {}
  ParamValue(std::string v) : value_(std::move(v)) {}
  ParamValue(const char* v) : value_(std::string(v)) {}

  bool hasValue() const { return !std::holds_alternative<std::monostate>(value_); }
  const Value& value() const { return value_; }
  std::string Text() const;
  // The JSON form by type: numbers as numbers (fractions keep a ".0"), texts as strings,
  // bools as true/false; null for no value.
  engine::codec::MessageJson Json() const;
  // The value as an integer when it is one (or a text holding one).
  bool ToInt64(std::int64_t& out) const;

 private:
  Value value_;
};

using Param = std::pair<std::string, ParamValue>;
using ParamList = std::vector<Param>;

// Percent-encodes everything outside the RFC 3986 unreserved set.
std::string PercentEncode(std::string_view text);
// Stable sort by key, ordinal (byte) order, so the order never depends on the locale.
void SortParamsOrdinal(ParamList& params);

namespace engine {
struct FormField;
}

// A pair that may go out: a key and a value. Otherwise logs prefix + " api=" + api +
// " error:Key=null" (or "error:Value=null") and yields false.
bool SendableParam(const Param& p, std::string_view prefix, const std::string& api);
// Form fields of the sendable pairs, in list order, with their text values.
std::vector<engine::FormField> FormFieldsOf(const ParamList& params, const std::string& api);
// "&key=value" for every pair in list order, both percent-encoded.
std::string QueryOf(const ParamList& params);
