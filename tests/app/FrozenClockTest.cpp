// The autoplay's calendar: read once, then it stands still, and its local date agrees with
// the Unix time it keeps.
#include <gtest/gtest.h>

#include "app/FrozenClock.h"

namespace {

TEST(FrozenClock, StandsStillWhileTheRealClockMoves) {
  grimward::FrozenClockDevice frozen;
  engine::SystemDevice real;
  const std::int64_t ms = frozen.UnixMilliseconds();
  const engine::LocalDateTime now = frozen.Now();
  // Wait for the real clock to tick over (no duration is asserted).
  while (real.UnixMilliseconds() <= ms + 2) {
  }
  EXPECT_EQ(frozen.UnixMilliseconds(), ms);
  EXPECT_EQ(frozen.UnixSeconds(), ms / 1000);
  EXPECT_EQ(frozen.Now(), now);
}

TEST(FrozenClock, LocalDateFollowsTheKeptUnixTime) {
  grimward::FrozenClockDevice frozen;
  const std::int64_t local =
      frozen.UnixSeconds() + static_cast<std::int64_t>(frozen.UtcOffsetHours() * 3600);
  engine::LocalDateTime expected =
      engine::CivilFromSeconds(local, static_cast<int>(frozen.UnixMilliseconds() % 1000));
  EXPECT_EQ(frozen.Now(), expected);
}

}  // namespace
