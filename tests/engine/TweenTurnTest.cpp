/*
 * Checks relative rotation tweens by stepping a world in fixed frames and reading the angle back
 * from the target's transform. Angles are compared through Diff, so a result counts as equal
 * modulo whole turns; only the first test adds up the per-frame changes to prove the full distance
 * was covered. The others count completions when targets are hidden, destroyed or turned again
 * from within a completion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Tween.h"

namespace {
using namespace engine;

// A power of two, so the step is exact in binary and 64 of them add up to exactly one second.
constexpr float kStep = 1.0f / 64.0f;

// The shortest signed difference b - a in degrees.
float Diff(float a, float b) { return std::remainder(b - a, 360.0f); }

TEST(TweenTurns, RelativeTurnsOfTwoWholeTurnsAndMoreTravelTheWholeWayAndEndOnTheirAngle) {
  for (float by : {720.0f, 765.0f, 1035.0f, 1440.0f + 90.0f, 3600.0f + 45.0f}) {
    SCOPED_TRACE(by);
    World world;
    GameObject& wheel = world.CreateEmpty("Wheel");
    wheel.transform().set_localEulerAngles({0, 0, 30});
    int done = 0;
    Tweens::Of(world).LocalRotateBy(wheel.transform(), {0, 0, by}, 3, Ease::OutQuad,
                                    [&] { ++done; });
    // Summing shortest differences works only while a frame turns less than 180 degrees. The
    // fastest case, 3645 degrees in 3 s, starts at twice its mean speed under OutQuad: about 38
    // degrees a frame.
    float travelled = 0, last = 30;
    for (int i = 0; i < 4 * 64; ++i) {
      world.Step(kStep);
      float z = wheel.transform().localEulerAngles().z;
      travelled += Diff(last, z);
      last = z;
    }
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(travelled, by, 0.1f) << "turned forward all the way, never the short way back";
    EXPECT_NEAR(Diff(30 + by, last), 0, 0.05f) << "relative to where it stood";
  }
}

TEST(TweenTurns, CompletionsRunWithTheTargetHiddenOrItsPanelClosed) {
  World world;
  GameObject& panel = world.CreateEmpty("Panel");
  GameObject& wheel = world.CreateEmpty("Wheel", &panel.transform());
  GameObject& hidden = world.CreateEmpty("Hidden", &panel.transform());
  Tweens& tweens = Tweens::Of(world);
  int paid = 0;
  tweens.LocalRotateBy(wheel.transform(), {0, 0, 765}, 3, Ease::OutQuad, [&] { ++paid; });
  tweens.LocalRotateBy(hidden.transform(), {0, 0, 720}, 3, Ease::Linear, [&] { ++paid; });
  // One frame first, so both turns are under way when their targets go inactive.
  world.Step(kStep);
  hidden.SetActive(false);
  panel.SetActive(false);
  for (int i = 0; i < 3 * 64; ++i) world.Step(kStep);
  EXPECT_EQ(paid, 2);
  EXPECT_NEAR(Diff(45, wheel.transform().localEulerAngles().z), 0, 0.05f);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweenTurns, ATweenWhoseTargetIsDestroyedEndsWithoutItsCompletion) {
  World world;
  GameObject& panel = world.CreateEmpty("Panel");
  GameObject& wheel = world.CreateEmpty("Wheel", &panel.transform());
  GameObject& alone = world.CreateEmpty("Alone");
  Tweens& tweens = Tweens::Of(world);
  bool called = false;
  tweens.LocalRotateBy(wheel.transform(), {0, 0, 720}, 3, Ease::OutQuad, [&] { called = true; });
  tweens.LocalRotateBy(alone.transform(), {0, 0, 720}, 3, Ease::OutQuad, [&] { called = true; });
  for (int i = 0; i < 64; ++i) world.Step(kStep);
  world.Destroy(panel);  // its child goes with it
  world.Destroy(alone);
  // Runs to four seconds in all, past the three-second end where a completion would have fired.
  for (int i = 0; i < 3 * 64; ++i) world.Step(kStep);
  EXPECT_FALSE(called);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweenTurns, ACompletionMayStartTheNextTurnOfTheSameTarget) {
  World world;
  GameObject& wheel = world.CreateEmpty("Wheel");
  Tweens& tweens = Tweens::Of(world);
  int turns = 0;
  // Captured by reference so the lambda can pass itself on; it must outlive the stepping below.
  std::function<void()> again = [&] {
    if (++turns < 3) tweens.LocalRotateBy(wheel.transform(), {0, 0, 765}, 1, Ease::Linear, again);
  };
  tweens.LocalRotateBy(wheel.transform(), {0, 0, 765}, 1, Ease::Linear, again);
  for (int i = 0; i < 4 * 64; ++i) world.Step(kStep);
  EXPECT_EQ(turns, 3);
  // Three turns of 765 make 2295 degrees, six whole turns and 135.
  EXPECT_NEAR(Diff(135, wheel.transform().localEulerAngles().z), 0, 0.05f);
  EXPECT_FALSE(tweens.IsTweening(wheel.transform()));
}

}  // namespace
