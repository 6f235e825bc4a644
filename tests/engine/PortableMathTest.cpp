// The CPU-independent trigonometry stays within a hair of the C library's, keeps its special
// values, and gives exactly the angles the game relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Portable.h"

namespace {

namespace portable = engine::portable;

// Distance in units in the last place between two floats of the same sign.
int Ulps(float a, float b) {
  if (a == b) return 0;
  float lo = std::min(a, b), hi = std::max(a, b);
  // The walk stops at 1000 steps: two distant floats can have billions of others between them, and
  // a count that high fails the limit of 2 anyway.
  int n = 0;
  while (lo < hi && n < 1000) lo = std::nextafter(lo, hi), ++n;
  return n;
}

TEST(PortableMath, AgreesWithTheLibraryToAnUlpOrTwoOverTheirRanges) {
  struct Case {
    const char* name;
    float lo, hi;
    float (*ours)(float);
    float (*theirs)(float);
  } cases[] = {
      {"atan", -200, 200, portable::Atan, [](float x) { return std::atan(x); }},
      {"asin", -1, 1, portable::Asin, [](float x) { return std::asin(x); }},
      {"acos", -1, 1, portable::Acos, [](float x) { return std::acos(x); }},
      {"tan", -1.5f, 1.5f, portable::Tan, [](float x) { return std::tan(x); }},
      {"sin", -720, 720, portable::Sin, [](float x) { return std::sin(x); }},
      {"cos", -720, 720, portable::Cos, [](float x) { return std::cos(x); }},
      {"atan2", -50, 50, [](float y) { return portable::Atan2(y, 2.5f - y * 0.3f); },
       [](float y) { return std::atan2(y, 2.5f - y * 0.3f); }},
  };
  for (const Case& c : cases) {
    int worst = 0;
    for (int i = 0; i <= 20000; ++i) {
      float x = c.lo + (c.hi - c.lo) * static_cast<float>(i) / 20000;
      float a = c.ours(x), b = c.theirs(x);
      if (std::fabs(b) < 1e-30f) {
        EXPECT_NEAR(a, b, 1e-7f) << c.name << "(" << x << ")";
        continue;
      }
      ASSERT_EQ(std::signbit(a), std::signbit(b)) << c.name << "(" << x << ")";
      worst = std::max(worst, Ulps(a, b));
    }
    EXPECT_LE(worst, 2) << c.name;
  }
}

TEST(PortableMath, SpecialValuesAndQuadrants) {
  const float pi = 3.14159265358979f, inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(portable::Atan(0), 0);
  EXPECT_FLOAT_EQ(portable::Atan(1), pi / 4);
  EXPECT_FLOAT_EQ(portable::Atan(inf), pi / 2);
  EXPECT_FLOAT_EQ(portable::Atan(-inf), -pi / 2);
  EXPECT_TRUE(std::isnan(portable::Atan(std::nanf(""))));
  const struct {
    float y, x, want;
  } quadrants[] = {{1, 1, pi / 4},   {1, -1, 3 * pi / 4}, {-1, -1, -3 * pi / 4},
                   {-1, 1, -pi / 4}, {0, -1, pi},         {-0.0f, -1, -pi},
                   {1, 0, pi / 2},   {-1, 0, -pi / 2},    {0, 0, 0}};
  for (auto q : quadrants) EXPECT_FLOAT_EQ(portable::Atan2(q.y, q.x), q.want) << q.y << "," << q.x;
  EXPECT_FLOAT_EQ(portable::Asin(1), pi / 2);
  EXPECT_FLOAT_EQ(portable::Asin(-1), -pi / 2);
  EXPECT_FLOAT_EQ(portable::Acos(-1), pi);
  EXPECT_EQ(portable::Acos(1), 0);
  EXPECT_FLOAT_EQ(portable::Acos(1.5f), 0);  // past the range: clamped, not NaN
  EXPECT_FLOAT_EQ(portable::Asin(-3), -pi / 2);
  EXPECT_FLOAT_EQ(portable::Tan(pi / 4), 1);
  // sin and cos: exact zeros and ones, every quadrant's sign, odd and even, NaN past infinity.
  EXPECT_EQ(portable::Sin(0), 0);
  EXPECT_TRUE(std::signbit(portable::Sin(-0.0f)));
  EXPECT_EQ(portable::Cos(0), 1);
  const float quarter[] = {pi / 2, pi, 3 * pi / 2, 2 * pi, -pi / 2, 100 * pi + pi / 2};
  const float sines[] = {1, 0, -1, 0, -1, 1};
  const float cosines[] = {0, -1, 0, 1, 0, 0};
  for (int i = 0; i < 6; ++i) {
    // The float nearest 100.5 pi is 1e-5 away from it.
    EXPECT_NEAR(portable::Sin(quarter[i]), sines[i], 3e-5f) << quarter[i];
    EXPECT_NEAR(portable::Cos(quarter[i]), cosines[i], 3e-5f) << quarter[i];
  }
  for (float x : {0.3f, 1.9f, 4.2f, 250.5f}) {
    EXPECT_EQ(portable::Sin(-x), -portable::Sin(x)) << x;
    EXPECT_EQ(portable::Cos(-x), portable::Cos(x)) << x;
  }
  EXPECT_TRUE(std::isnan(portable::Sin(inf)));
  EXPECT_TRUE(std::isnan(portable::Cos(-inf)));
  EXPECT_TRUE(std::isnan(portable::Sin(std::nanf(""))));
}

}  // namespace
