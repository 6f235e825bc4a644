#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/enemies/EnemyRules.h"
#include "game/enemies/WaveTiming.h"

namespace {

// Forces each draw to a fixed fraction of its range and records the ranges asked for.
struct ForcedDraw {
  float fraction;
  std::vector<std::pair<float, float>> asked;
  waves::Draw fn() {
    return [this](float lo, float hi) {
      asked.emplace_back(lo, hi);
      return lo + fraction * (hi - lo);
    };
  }
};

struct TimingCase {
  const char* name;
  float timeTurn;
  int numEnemy;
  float fraction;  // where every draw lands in its range
  float period, firstCountdown;
  int draws;
};

TEST(WaveTiming, GroupPeriodsAndFirstCountdownsFollowTheTurnSpread) {
  const TimingCase cases[] = {
      // 10 in 15 s: 1.5 s apart, the first effect 1.2 to 1.4 s in.
      {"ten-low", 15, 10, 0, 1.5f, 1.4f, 2},
      {"ten-high", 15, 10, 1, 1.5f, 1.2f, 2},
      // 3 in 15 s: 5 s computed, first at 4.7-4.9; that is past 3, so later ones every 3.1-3.8.
      {"three-low", 15, 3, 0, 3.1f, 4.9f, 3},
      {"three-high", 15, 3, 1, 3.8f, 4.7f, 3},
      // 1 in 40 s: capped at 5.6-8.1, the single spawn 5.3-8.0 s in.
      {"one-low", 40, 1, 0, 3.1f, 5.5f, 3},
      {"one-high", 40, 1, 1, 3.8f, 7.8f, 3},
      // The period floor 0.2 and the first-countdown floor 0.2.
      {"crowd", 1, 100, 1, 0.2f, 0.2f, 2},
      // Exactly 3 is not past 3: the period stays.
      {"edge-3", 3.1f, 1, 0, 3.1f, 3.0f, 2},
  };
  for (const auto& c : cases) {
    ForcedDraw d{c.fraction, {}};
    waves::GroupTiming t = waves::PrepareGroup(c.timeTurn, c.numEnemy, d.fn());
    EXPECT_NEAR(t.period, c.period, 1e-5f) << c.name;
    EXPECT_NEAR(t.firstCountdown, c.firstCountdown, 1e-5f) << c.name;
    ASSERT_EQ(static_cast<int>(d.asked.size()), c.draws) << c.name;
    EXPECT_EQ(d.asked[0], std::make_pair(0.0f, 2.5f)) << c.name;
    EXPECT_EQ(d.asked[1], std::make_pair(0.1f, 0.3f)) << c.name;
    if (c.draws == 3) {
      EXPECT_EQ(d.asked[2], std::make_pair(0.5f, 1.2f)) << c.name;
    }
  }
}

TEST(WaveTiming, SingleEnemyOfALongTurnIsCappedWithTheDraw) {
  // The cap is 5.6 + draw: with the draw at 1.0 of its range, 8.1; minus a lead of 0.1.
  int call = 0;
  waves::GroupTiming t = waves::PrepareGroup(40, 1, [&](float lo, float hi) {
    ++call;
    return call == 1 ? hi : lo;
  });
  EXPECT_NEAR(t.firstCountdown, 8.0f, 1e-5f);
}

TEST(WaveTiming, SpawnPointsLieInADiscOfTwentyAroundTheHouseAtItsHeight) {
  engine::Vec3 house{3, 1.5f, 95};
  EXPECT_EQ(waves::SpawnPoint(house, {0, 0}), house);
  EXPECT_EQ(waves::SpawnPoint(house, {1, 0}), (engine::Vec3{23, 1.5f, 95}));
  EXPECT_EQ(waves::SpawnPoint(house, {0, -1}), (engine::Vec3{3, 1.5f, 75}));
  EXPECT_EQ(waves::SpawnPoint(house, {-0.5f, 0.5f}), (engine::Vec3{-7, 1.5f, 105}));
}

TEST(WaveTiming, StoredMapIndexPastTheLastMapReplaysTheLastMap) {
  const struct {
    int stored, count, want;
  } cases[] = {{0, 8, 0}, {7, 8, 7}, {8, 8, 7}, {1000, 8, 7}, {-3, 8, 0}, {0, 0, -1}, {2, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(waves::MapToPlay(c.stored, c.count), c.want) << c.stored << "/" << c.count;
  // Counted from 1 for players; without known maps, the next after those won.
  for (const auto& c : cases) {
    if (c.count <= 0) continue;
    EXPECT_EQ(waves::MapNumber(c.stored, c.count), c.want + 1) << c.stored << "/" << c.count;
  }
  EXPECT_EQ(waves::MapNumber(3, 0), 4);
  EXPECT_EQ(waves::MapNumber(-2, 0), 1);
}

TEST(EnemyRules, HealthAndDamageScaleWithTheLevel) {
  const struct {
    int health, damage, level, wantHealth, wantDamage;
  } cases[] = {
      {200, 20, 5, 300, 30},  // 200 + trunc(100.0)
      {150, 20, 7, 255, 34},  // 150 + trunc(105.0)
      {300, 25, 0, 300, 25},
      {333, 10, 1, 366, 12},  // trunc(33.3)
      {250, 20, 3, 325, 26},
      {2000000000, 20, 2000000000, 2147483647, 2147483647},  // saturates instead of wrapping
  };
  for (const auto& c : cases) {
    EXPECT_EQ(enemies::ScaledHealth(c.health, c.level), c.wantHealth) << c.health << "@" << c.level;
    EXPECT_EQ(enemies::ScaledDamage(c.damage, c.level), c.wantDamage) << c.damage << "@" << c.level;
  }
}

TEST(EnemyRules, BurningHitsDealThirtyPercentMoreTruncated) {
  const std::pair<int, int> cases[] = {{10, 13}, {3, 3}, {30, 39}, {0, 0}, {100, 130}, {7, 9}};
  for (auto [hit, want] : cases) EXPECT_EQ(enemies::BurnedHit(hit), want) << hit;
}

TEST(EnemyRules, KillRewardsAreAHundredthOfMaxHealth) {
  const struct {
    int maxHealth;
    bool gold;
    int wantGold, wantExp;
  } cases[] = {
      {300, false, 3, 3}, {300, true, 4, 3},    {100, true, 1, 1},    {99, false, 0, 0},
      {99, true, 0, 0},   {1000, true, 15, 10}, {-250, false, 1, -2}, {-250, true, 1, -2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(enemies::KillGold(c.maxHealth, c.gold), c.wantGold) << c.maxHealth << c.gold;
    EXPECT_EQ(enemies::KillExp(c.maxHealth), c.wantExp) << c.maxHealth;
  }
}

}  // namespace
