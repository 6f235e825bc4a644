/*
 * Pins the experience each level requires by sampling ExpForLevel along its range, then checks
 * levels past the cap, where the result must stay at the largest int.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/state/ExpCurve.h"

namespace {

// Both ends of the range count: {1, 5, 400} checks levels 1 to 5, and a single level repeats its
// number.
struct Need {
  int fromLevel, toLevel, exp;
};

TEST(ExpCurve, RequirementPerLevel) {
  const Need table[] = {
      {1, 5, 400},     {6, 9, 600},     {10, 13, 800},      {14, 15, 1000},         {16, 18, 1200},
      {19, 19, 1400},  {20, 21, 1600},  {22, 23, 1800},     {24, 24, 2000},         {25, 25, 2200},
      {26, 27, 2400},  {28, 28, 2600},  {29, 29, 2800},     {30, 30, 3200},         {40, 40, 6400},
      {50, 50, 12800}, {60, 60, 25600}, {100, 100, 409600}, {223, 223, 2065519200},
  };
  for (const auto& n : table)
    for (int level = n.fromLevel; level <= n.toLevel; ++level)
      EXPECT_EQ(ExpForLevel(level), n.exp) << "level " << level;
}

TEST(ExpCurve, AboveTheCapTheRequirementSaturates) {
  constexpr int kMax = std::numeric_limits<int>::max();
  for (int level : {224, 300, 1000, 5000, kMax}) EXPECT_EQ(ExpForLevel(level), kMax) << level;
  EXPECT_EQ(kMaxLevelPlayer, 223);
}

}  // namespace
