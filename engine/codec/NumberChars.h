#pragma once
// std::to_chars and std::from_chars, with the same results on every standard library the game
// is built with: call these, never the std ones (a check in the tests refuses those). libstdc++ has
// them; the web build's libc++ 14 has only the integer forms, so there the shortest round-trip text
// is found through the C library's correctly rounded printf and strtod. Same signatures as the std
// forms.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine::codec {

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)

template <class F>
std::to_chars_result ToChars(char* first, char* last, F value) {
  return std::to_chars(first, last, value);
}
template <class F>
std::to_chars_result ToChars(char* first, char* last, F value, std::chars_format format) {
  return std::to_chars(first, last, value, format);
}
template <class F>
std::to_chars_result ToChars(char* first, char* last, F value, std::chars_format format,
                             int precision) {
  return std::to_chars(first, last, value, format, precision);
}
template <class F>
std::from_chars_result FromChars(const char* first, const char* last, F& value) {
  return std::from_chars(first, last, value);
}

#else

namespace detail {

inline std::to_chars_result Copy(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size())
    return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

// The fewest significant digits that read back as the same value, and the decimal exponent of
// the first of them: 0.0125 -> ("125", -2).
template <class F>
void ShortestDigits(F value, std::string& digits, int& exponent) {
  char buf[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
    F back = std::is_same_v<F, float> ? static_cast<F>(std::strtof(buf, nullptr))
                                      : static_cast<F>(std::strtod(buf, nullptr));
    if (back == value) break;
  }
  const char* e = std::strchr(buf, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* p = buf; p < e; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::string Fixed(const std::string& digits, int exponent) {
  const int n = static_cast<int>(digits.size());
  if (exponent < 0)
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (exponent + 1 >= n)
    return digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

inline std::string Scientific(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char e[8];
  std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  return text + e;
}

template <class F>
bool Special(F value, std::string& text) {
  if (value != value)
    text = "nan";
  else if (value > 0 && value - value != 0)
    text = "inf";
  else if (value < 0 && value - value != 0)
    text = "-inf";
  else
    return false;
  return true;
}

}  // namespace detail

// Whole numbers: the library's own, which has them.
template <class I>
requires std::is_integral_v<I> std::to_chars_result ToChars(char* first, char* last, I value) {
  return std::to_chars(first, last, value);
}
template <class I>
requires std::is_integral_v<I> std::from_chars_result FromChars(const char* first, const char* last,
                                                                I& value) {
  return std::from_chars(first, last, value);
}

// Shortest round trip; fixed or scientific, whichever is shorter (fixed on a tie).
template <class F>
requires std::is_floating_point_v<F> std::to_chars_result ToChars(char* first, char* last, F value,
                                                                  std::chars_format format) {
  std::string text;
  if (detail::Special(value, text)) return detail::Copy(first, last, text);
  std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) {
    text = format == std::chars_format::scientific ? "0e+00" : "0";
    return detail::Copy(first, last, sign + text);
  }
  std::string digits;
  int exponent = 0;
  detail::ShortestDigits(value < 0 ? -value : value, digits, exponent);
  std::string fixed = detail::Fixed(digits, exponent);
  std::string scientific = detail::Scientific(digits, exponent);
  // Above 2^53 every double is a whole number, written with all its digits.
  if (std::fabs(static_cast<double>(value)) >= 9007199254740992.0) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
    fixed = whole;
  }
  if (format == std::chars_format::fixed)
    text = fixed;
  else if (format == std::chars_format::scientific)
    text = scientific;
  else if (format == std::chars_format::general)  // as %g with the shortest precision
    text = exponent < -4 || exponent >= static_cast<int>(digits.size()) ? scientific : fixed;
  else
    text = scientific.size() < fixed.size() ? scientific : fixed;
  return detail::Copy(first, last, sign + text);
}
template <class F>
requires std::is_floating_point_v<F> std::to_chars_result ToChars(char* first, char* last,
                                                                  F value) {
  // Neither fixed, scientific nor general: the shorter of the first two.
  return ToChars(first, last, value, std::chars_format{});
}
// A fixed number of decimals, correctly rounded (only the fixed format is used by the game).
template <class F>
requires std::is_floating_point_v<F> std::to_chars_result ToChars(char* first, char* last, F value,
                                                                  std::chars_format,
                                                                  int precision) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", precision, static_cast<double>(value));
  return detail::Copy(first, last, buf);
}

// As std::from_chars: no leading white space or "+"; "0x1" reads as 0 followed by "x1".
template <class F>
requires std::is_floating_point_v<F> std::from_chars_result FromChars(const char* first,
                                                                      const char* last, F& value) {
  std::string text(first, last);
  const char* s = text.c_str();
  const bool negative = *s == '-';
  const char* digits = s + (negative ? 1 : 0);
  if (text.empty() || *s == ' ' || *s == '+' || (*s >= '\t' && *s <= '\r'))
    return {first, std::errc::invalid_argument};
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = negative ? -F(0) : F(0);
    return {first + (digits - s) + 1, std::errc{}};
  }
  char* end = nullptr;
  errno = 0;
  double d = std::is_same_v<F, float> ? std::strtof(s, &end) : std::strtod(s, &end);
  if (end == s) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + (end - s), std::errc::result_out_of_range};
  value = static_cast<F>(d);
  return {first + (end - s), std::errc{}};
}

#endif

}  // namespace engine::codec
