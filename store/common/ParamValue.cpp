#include "store/common/ParamValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/codec/Crypto.h"
#include "engine/codec/NumberChars.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"

namespace {
// Shortest digits of the float, written like FormatNumber writes a double: no exponent from
// 1e-5 up to 1e15, so 100000.0f is "100000", not "1e+05".
std::string FloatText(float v) {
  char buf[64];
  const float mag = std::fabs(v);
  const bool plain = mag == 0.0f || (mag >= 1e-5f && mag < 1e15f);
  auto r = plain ? engine::codec::ToChars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                 : engine::codec::ToChars(buf, buf + sizeof buf, v);
  if (r.ec != std::errc{}) return "0";
  return std::string(buf, r.ptr);
}
}  // namespace

std::string ParamValue::Text() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "";
        } else if constexpr (std::is_same_v<T, bool>) {
          // Bools need their own branch, as to_string below would write 1 or 0.
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, float>) {
          return FloatText(v);
        } else if constexpr (std::is_same_v<T, double>) {
          return engine::codec::FormatNumber(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else {
          return std::to_string(v);
        }
      },
      value_);
}

engine::codec::MessageJson ParamValue::Json() const {
  return std::visit(
      [](const auto& v) -> engine::codec::MessageJson {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, float>) {
          // The number the text stands for, so the body writes the digits that are signed
          // (4.99f, not 4.989999771118164).
          const std::string text = FloatText(v);
          double d = 0;
          engine::codec::FromChars(text.data(), text.data() + text.size(), d);
          return d;
        } else {
          return v;
        }
      },
      value_);
}

bool ParamValue::ToInt64(std::int64_t& out) const {
  if (auto* s = std::get_if<std::string>(&value_)) {
    auto r = engine::codec::FromChars(s->data(), s->data() + s->size(), out);
    return r.ec == std::errc() && r.ptr == s->data() + s->size();
  }
  if (auto* i = std::get_if<std::int32_t>(&value_)) return out = *i, true;
  if (auto* u = std::get_if<std::uint32_t>(&value_)) return out = *u, true;
  if (auto* l = std::get_if<std::int64_t>(&value_)) return out = *l, true;
  if (auto* ul = std::get_if<std::uint64_t>(&value_))
    return out = static_cast<std::int64_t>(*ul), true;
  return false;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Reading bytes as unsigned keeps the table index c >> 4 between 0 and 15. A space becomes %20,
  // and é in UTF-8 becomes %C3%A9.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void SortParamsOrdinal(ParamList& params) {
  // Byte order puts B before a. Stability keeps entries with equal keys in the order they were
  // added.
  std::stable_sort(params.begin(), params.end(),
                   [](const Param& a, const Param& b) { return a.first < b.first; });
}

bool SendableParam(const Param& p, std::string_view prefix, const std::string& api) {
  // The key is tested first, so a pair lacking both logs only the key. An empty string counts as a
  // value and passes.
  if (p.first.empty()) {
    engine::Log().Error("{} api={} error:Key=null", prefix, api);
    return false;
  }
  if (!p.second.hasValue()) {
    engine::Log().Error("{} api={} error:Value=null", prefix, api);
    return false;
  }
  return true;
}

std::vector<engine::FormField> FormFieldsOf(const ParamList& params, const std::string& api) {
  std::vector<engine::FormField> form;
  // Unsendable pairs are logged and left out, and the rest still go.
  for (const auto& p : params)
    if (SendableParam(p, "HttpRequest WWWForm 错误", api))
      form.push_back({p.first, p.second.Text(), {}, {}, {}});
  return form;
}

// Does not filter like FormFieldsOf: a pair without a value appears as &key= with nothing after
// it. The result starts with &, so it suits appending to an existing query; an empty list gives an
// empty text.
std::string QueryOf(const ParamList& params) {
  std::string query;
  for (const auto& [key, value] : params) {
    query += '&';
    query += PercentEncode(key);
    query += '=';
    query += PercentEncode(value.Text());
  }
  return query;
}
