// Prints a digest of every C library maths function the simulation calls, and of our own
// portable ones, over a fixed spread of inputs. The cross test runs it natively and under
// qemu, and the web test natively and in WebAssembly: equal lines mean the function gives the
// same bits on both CPUs (or C libraries).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/math/Portable.h"

namespace {
std::uint64_t Mix(std::uint64_t h, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 1099511628211ull;
}

template <class F>
void Probe(const char* name, float lo, float hi, F f) {
  std::uint64_t h = 1469598103934665603ull;
  const int n = 200000;
  for (int i = 0; i <= n; ++i) {
    float x = lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(n);
    h = Mix(h, f(x));
  }
  std::printf("%-6s %016llx\n", name, static_cast<unsigned long long>(h));
}
}  // namespace

int main() {
  Probe("sin", -720, 720, [](float x) { return std::sin(x); });
  Probe("cos", -720, 720, [](float x) { return std::cos(x); });
  Probe("tan", -1.5f, 1.5f, [](float x) { return std::tan(x); });
  Probe("asin", -1, 1, [](float x) { return std::asin(x); });
  Probe("acos", -1, 1, [](float x) { return std::acos(x); });
  Probe("atan", -100, 100, [](float x) { return std::atan(x); });
  Probe("atan2", -100, 100, [](float x) { return std::atan2(x, 3.7f - x * 0.5f); });
  Probe("pow", 0, 50, [](float x) { return std::pow(x, 1.7f); });
  Probe("exp", -20, 20, [](float x) { return std::exp(x); });
  Probe("log", 0.001f, 1000, [](float x) { return std::log(x); });
  Probe("sqrt", 0, 1e6f, [](float x) { return std::sqrt(x); });
  // Our own, for the ones above that differ between CPUs.
  namespace p = engine::portable;
  Probe("p.sin", -720, 720, p::Sin);
  Probe("p.cos", -720, 720, p::Cos);
  Probe("p.tan", -1.5f, 1.5f, p::Tan);
  Probe("p.asin", -1, 1, p::Asin);
  Probe("p.acos", -1, 1, p::Acos);
  Probe("p.atan", -100, 100, p::Atan);
  Probe("p.atan2", -100, 100, [](float x) { return p::Atan2(x, 3.7f - x * 0.5f); });
  return 0;
}
