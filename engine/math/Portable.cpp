#include "engine/math/Portable.h"

#include <cmath>

namespace engine::portable {

namespace {
constexpr double kPi = 3.14159265358979323846;

// atan for |x| <= tan(pi/12), by its series: 0.268^31 / 31 is below double precision.
double AtanSmall(double x) {
  double x2 = x * x, term = x, sum = x;
  for (int k = 1; k <= 15; ++k) {
    term *= -x2;
    sum += term / static_cast<double>(2 * k + 1);
  }
  return sum;
}

double AtanD(double x) {
  if (std::isnan(x)) return x;
  bool negative = x < 0;
  if (negative) x = -x;
  bool inverted = x > 1;
  if (inverted) x = 1 / x;  // infinity gives 0, then pi/2
  // atan(x) = pi/6 + atan((x*sqrt3 - 1) / (sqrt3 + x)) brings x into the series' range.
  constexpr double kSqrt3 = 1.7320508075688772935;
  constexpr double kTan15 = 0.26794919243112270647;
  double r = x > kTan15 ? kPi / 6 + AtanSmall((x * kSqrt3 - 1) / (kSqrt3 + x)) : AtanSmall(x);
  if (inverted) r = kPi / 2 - r;
  return negative ? -r : r;
}

double Atan2D(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x == 0) {
    if (y == 0) return std::signbit(x) ? (std::signbit(y) ? -kPi : kPi) : y;
    return y > 0 ? kPi / 2 : -kPi / 2;
  }
  if (std::isinf(x) && std::isinf(y)) {
    double a = x > 0 ? kPi / 4 : 3 * kPi / 4;
    return y > 0 ? a : -a;
  }
  double r = AtanD(y / x);
  if (x < 0) r += std::signbit(y) ? -kPi : kPi;
  return r;
}

double Clamp1(double x) { return x < -1 ? -1 : (x > 1 ? 1 : x); }

// sin and cos for |r| <= pi/4 by their series: 0.786^19 / 19! is below double precision.
double SinSmall(double r) {
  double r2 = r * r, term = r, sum = r;
  for (int k = 1; k <= 8; ++k) {
    term *= -r2 / static_cast<double>((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}
double CosSmall(double r) {
  double r2 = r * r, term = 1, sum = 1;
  for (int k = 1; k <= 9; ++k) {
    term *= -r2 / static_cast<double>((2 * k - 1) * (2 * k));
    sum += term;
  }
  return sum;
}

// x = q * pi/2 + r with |r| <= pi/4; pi/2 in two parts, the first with 33 bits, so q times it
// is exact for any float angle a game turns by (|q| below 2^20).
double ReduceHalfPi(double x, long long& q) {
  constexpr double kHalfPiHi = 1.57079632673412561417e+00;
  constexpr double kHalfPiLo = 6.07710050650619224932e-11;
  double n = std::nearbyint(x * (2 / kPi));
  q = static_cast<long long>(n);
  return (x - n * kHalfPiHi) - n * kHalfPiLo;
}

// sin(r + q * pi/2); cos is the same a quarter turn on.
double SinQuarterTurns(double r, long long q) {
  switch (q & 3) {
    case 0:
      return SinSmall(r);
    case 1:
      return CosSmall(r);
    case 2:
      return -SinSmall(r);
    default:
      return -CosSmall(r);
  }
}

double SinD(double x) {
  if (!std::isfinite(x)) return x - x;  // NaN
  if (std::fabs(x) < 1e-9) return x;    // sin x = x there, and -0 keeps its sign
  long long q = 0;
  double r = ReduceHalfPi(x, q);
  return SinQuarterTurns(r, q);
}
double CosD(double x) {
  if (!std::isfinite(x)) return x - x;
  long long q = 0;
  double r = ReduceHalfPi(x, q);
  return SinQuarterTurns(r, q + 1);
}
}  // namespace

float Atan(float x) { return static_cast<float>(AtanD(x)); }
float Atan2(float y, float x) { return static_cast<float>(Atan2D(y, x)); }
float Asin(float x) {
  double d = Clamp1(x);
  return static_cast<float>(Atan2D(d, std::sqrt((1 - d) * (1 + d))));
}
float Acos(float x) {
  double d = Clamp1(x);
  return static_cast<float>(Atan2D(std::sqrt((1 - d) * (1 + d)), d));
}
float Sin(float x) { return static_cast<float>(SinD(x)); }
float Cos(float x) { return static_cast<float>(CosD(x)); }
float Tan(float x) { return static_cast<float>(SinD(x) / CosD(x)); }

}  // namespace engine::portable
