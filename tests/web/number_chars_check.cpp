// Prints the number texts the game writes and reads, through engine::codec's ToChars and
// FromChars. scripts/web-test.sh builds it natively (libstdc++'s own to_chars) and for the web
// (libc++ 14, where the codec finds the digits itself) and requires the same output.

#include <cstdio>
#include <cstring>

#include "engine/codec/NumberChars.h"

using engine::codec::FromChars;
using engine::codec::ToChars;

namespace {
template <class... A>
void Print(A... args) {
  char buf[400];
  auto r = ToChars(buf, buf + sizeof buf, args...);
  if (r.ec == std::errc{})
    std::printf("%.*s|", static_cast<int>(r.ptr - buf), buf);
  else
    std::printf("too long|");
}
}  // namespace

int main() {
  const double doubles[] = {
      0,       -0.0,       1,       10,     4.99,   0.1,  1e15,   1.2345678901234567e15,  1e-5,
      1.5e-6,  123456.789, 1e300,   -2.5,   0.0125, 1e21, 5e-324, 1.7976931348623157e308, 100,
      1234567, 0.3,        2.0 / 3, 39.383, 126.1,  -1e-7};
  for (double d : doubles) {
    Print(d);
    Print(d, std::chars_format::fixed);
    Print(d, std::chars_format::scientific);
    Print(d, std::chars_format::fixed, 2);
    std::printf("\n");
  }
  const float floats[] = {0,     1,        4.99f,      0.1f,    750, 1e10f, 3.4028235e38f,
                          1e-7f, 123.456f, 16777216.f, 1.0f / 3};
  for (float f : floats) {
    Print(f);
    std::printf("\n");
  }
  const char* texts[] = {"4.99", "-0.5", "+1",  " 1",      "0x10",  "-0x1", "1e5x",
                         "abc",  "",     "inf", "12.34.5", "1e999", ".5",   "5."};
  for (const char* s : texts) {
    double v = -7;
    auto r = FromChars(s, s + std::strlen(s), v);
    std::printf("'%s' -> %s, %d read, %.17g\n", s, r.ec == std::errc{} ? "ok" : "refused",
                static_cast<int>(r.ptr - s), v);
  }
}
