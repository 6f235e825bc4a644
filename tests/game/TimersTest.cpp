/*
 * Checks interval timers and singleton helpers against a bare World whose clock is moved by hand.
 * A timer is not handed the world, yet its due time counts from that clock, so the World is built
 * and stepped to the creation time first. Polling can also re-arm a timer, so the order and number
 * of polls matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "game/foundation/IntervalTime.h"
#include "game/foundation/Singleton.h"

namespace {
using engine::World;

// Moves the game clock of w to exactly t (steps are exact binary fractions in the tables).
void ClockTo(World& w, float t) { w.Step(t - w.time().time()); }

struct Poll {
  float at;
  bool due;
};

struct IntervalCase {
  const char* name;
  float createdAt, startInterval, interval;
  std::vector<Poll> polls;
};

class IntervalTimeTable : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalTimeTable, FiresStrictlyAfterNextTimeAndRestartsFromThePoll) {
  const auto& c = GetParam();
  World w;
  ClockTo(w, c.createdAt);
  IntervalTime timer(c.startInterval, c.interval);
  // One timer serves the whole list, so a poll that fires changes later answers: in onTime, firing
  // at 12.25 sets the next time to 14.25, where the poll is still false, and 14.5 fires.
  for (const auto& p : c.polls) {
    ClockTo(w, p.at);
    EXPECT_EQ(timer.IsNextTime(), p.due) << c.name << " at " << p.at;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntervalTimeTable,
    ::testing::Values(
        // Due strictly after 12; a late first poll at 15 moves the grid to 17.
        IntervalCase{"late",
                     10,
                     2,
                     2,
                     {{12, false}, {15, true}, {16.5f, false}, {17, false}, {17.25f, true}}},
        IntervalCase{"onTime", 10, 2, 2, {{12.25f, true}, {14.25f, false}, {14.5f, true}}},
        IntervalCase{"firstPeriodDiffers",
                     0,
                     0.5f,
                     3,
                     {{0.5f, false}, {0.75f, true}, {3.75f, false}, {4, true}}}));

TEST(IntervalTime, SingleArgumentFormAndForce) {
  World w;
  ClockTo(w, 10);
  IntervalTime timer(2);
  EXPECT_EQ(timer.nextTime, 12.0f);
  ClockTo(w, 10.5f);
  EXPECT_FALSE(timer.IsNextTime());
  // Makes the timer due at 10.5 although 12 is not reached; the next poll uses that up.
  timer.ForceNextTime();
  EXPECT_TRUE(timer.IsNextTime());
  EXPECT_FALSE(timer.IsNextTime());
}

TEST(HighIntervalTime, CatchesUpOneGridPointPerPoll) {
  World w;
  HighIntervalTime timer(1);
  ClockTo(w, 3.5f);
  std::vector<float> next;
  while (timer.IsNextTime()) next.push_back(timer.nextTime);
  // Holds nextTime after each poll that fired: the first was due at 0 and moved it to 1, and the
  // loop ends at 4, which is past 3.5.
  EXPECT_EQ(next, (std::vector<float>{1, 2, 3, 4}));
  ClockTo(w, 3.75f);
  EXPECT_FALSE(timer.IsNextTime());
  // Reaching a grid point is enough here, while IntervalTime must be past its time.
  ClockTo(w, 4);
  EXPECT_TRUE(timer.IsNextTime());
  EXPECT_EQ(timer.nextTime, 5.0f);
}

TEST(IntervalRandomTime, NextTimeNeverRearmsAutoNextTimeDoes) {
  World w(engine::Services{}, 7);
  IntervalRandomTime timer(1, 3);
  ClockTo(w, 0.25f);
  EXPECT_TRUE(timer.IsNextTime());
  EXPECT_TRUE(timer.IsNextTime());  // still due: nothing re-armed it
  timer.RandomNextTime();
  EXPECT_GE(timer.nextTime, 1.25f);
  EXPECT_LE(timer.nextTime, 3.25f);
  EXPECT_FALSE(timer.IsNextTime());

  IntervalRandomTime autoTimer(1, 3);
  EXPECT_TRUE(autoTimer.IsAutoNextTime());
  EXPECT_GE(autoTimer.nextTime, 1.25f);
  EXPECT_LE(autoTimer.nextTime, 3.25f);
  EXPECT_FALSE(autoTimer.IsAutoNextTime());
  // 3.5 is past 3.25, the latest time the draw could give, so the random value does not matter.
  ClockTo(w, 3.5f);
  EXPECT_TRUE(autoTimer.IsAutoNextTime());
}

struct Counter {
  int n = 0;
};

TEST(CSingleton, OneInstanceMadeOnFirstUse) {
  CSingleton<Counter>::Instance().n += 2;
  EXPECT_EQ(CSingleton<Counter>::Instance().n, 2);
  EXPECT_EQ(&CSingleton<Counter>::Instance(), &CSingleton<Counter>::Instance());
}

class Keeper : public InstanceMonoBase<Keeper> {
 public:
  int awakes = 0;

 protected:
  void _Awake() override { ++awakes; }
};

TEST(InstanceMonoBase, FirstSurvivesReloadsAndDuplicatesRemoveThemselves) {
  World w;
  w.RegisterScene(0, [](World& world) { world.CreateEmpty("Keeper").AddComponent<Keeper>(); });
  w.LoadScene(0);
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->awakes, 1);
  // The reload runs the scene builder again, which makes a second Keeper; the steps let the load
  // and the duplicate's removal happen before the roots are counted.
  w.ReloadActiveSceneAsync();
  w.Step(1.0f / 64);
  w.Step(1.0f / 64);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(first->awakes, 1);
  int keepers = 0;
  for (auto* r : w.roots())
    if (r->name == "Keeper") ++keepers;
  EXPECT_EQ(keepers, 1);
}

}  // namespace
