/*
 * Covers two tools that exist when GRIMWARD_DEV_TOOLS is set. The recorder tests replace the
 * capture hook with one that collects paths, then count frames to see when a shot is due. The
 * button tests boot the home scene, click the cheat buttons, and compare their labels with the
 * flags on the hero, stepping a real fight to see that immortality lasts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "engine/core/World.h"
#include "game/camera/Cmh.h"
#include "game/hero/PlayerControl.h"
#include "game/hud/testBt.h"
#include "game/state/GameControl.h"

#if GRIMWARD_DEV_TOOLS

namespace {

TEST(ScreenshotRecorder, NamesShotsByFrameWithAtLeastFourDigits) {
  const struct {
    int frame;
    const char* name;
  } cases[] = {{7, "shots/0007 shot.png"},
               {1234, "shots/1234 shot.png"},
               {98765, "shots/98765 shot.png"},
               {0, "shots/0000 shot.png"}};
  // The frame number is padded to four digits and never cut: 7 becomes 0007, while 98765 keeps all
  // five.
  for (const auto& c : cases) EXPECT_EQ(Cmh::ShotName("shots", c.frame), c.name);
}

TEST(ScreenshotRecorder, ShootsEveryHalfSecondOnlyWhileSnappingIntoAFolderItMakes) {
  auto folder = std::filesystem::path(GRIMWARD_BINARY_DIR) / "test-screenshots" / "Cmh";
  // A folder left by an earlier run would spoil the check that none is made while snapping is off.
  std::filesystem::remove_all(folder);
  std::vector<std::string> shots;
  // The hook is static and captures the local list by reference, so it has to be cleared at the
  // end of the test, before that list goes away.
  Cmh::capture = [&](const std::string& path) { shots.push_back(path); };

  engine::World w;
  auto& cmh = w.CreateEmpty("Cmh").AddComponent<Cmh>();
  cmh.folder = folder.string();
  // More than a second of frames, enough for two shots if the switch were ignored.
  for (int i = 0; i < 65; ++i) w.Step(kDt);
  EXPECT_TRUE(shots.empty());  // snap is off
  EXPECT_FALSE(std::filesystem::exists(folder));

  cmh.snap = true;
  for (int i = 0; i < 31; ++i) w.Step(kDt);
  EXPECT_TRUE(shots.empty());
  w.Step(kDt);  // the 32nd frame reaches 0.5 s
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(shots[0], Cmh::ShotName(folder.string(), w.time().frameCount()));
  EXPECT_EQ(cmh.timecheck, 0);
  // 64 more frames are two more intervals of 32. The timer restarts from 0 after each shot, so
  // they bring the total to three.
  for (int i = 0; i < 64; ++i) w.Step(kDt);
  EXPECT_EQ(shots.size(), 3u);
  Cmh::capture = {};
  std::filesystem::remove_all(folder);
}

using TestButtons = HomeFixture;

TEST_F(TestButtons, OneHitAndImmortalToggleTheHeroAndSayWhatTheyDid) {
  Boot();
  auto* hero = PlayerControl::Instance();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(Text("Canvas/testBt/btOneHit/txt"), "OneHit = False");
  const struct {
    const char* button;
    const char* label;
    const char* text;
  } cases[] = {
      {"Canvas/testBt/btOneHit", "Canvas/testBt/btOneHit/txt", "OneHit = True"},
      {"Canvas/testBt/btOneHit", "Canvas/testBt/btOneHit/txt", "OneHit = False"},
      {"Canvas/testBt/btimmortal", "Canvas/testBt/btimmortal/txt", "Immortal = True"},
      {"Canvas/testBt/btimmortal", "Canvas/testBt/btimmortal/txt", "Immortal = False"},
  };
  // The rows depend on their order: each click flips the state the one before left, so both cheats
  // end switched off.
  for (const auto& c : cases) {
    Click(c.button);
    EXPECT_EQ(Text(c.label), c.text) << c.button;
  }
  EXPECT_FALSE(hero->OneHit);
  Click("Canvas/testBt/btOneHit");
  EXPECT_TRUE(hero->OneHit);
}

TEST_F(TestButtons, TheImmortalWindowIsWhatKeepsTheHeroImmortalInAFight) {
  Boot();
  auto* hero = PlayerControl::Instance();
  ASSERT_NE(hero, nullptr);
  GameControl::Instance()->CLickPlay();
  // A fight opens with a short immortal window of the hero's own. Unless it has run out, the flag
  // would be true without the button.
  Step(64 * 4);  // past the hero's own window from the start of the fight
  EXPECT_FALSE(hero->Immortal);
  Click("Canvas/testBt/btimmortal");
  EXPECT_TRUE(hero->Immortal);
  // The flag alone would fall when the hero's window ends, so the button also sets a very long
  // time. Switching off sets -1, an expired window, and the flag stays down in the frames that
  // follow.
  EXPECT_FLOAT_EQ(hero->timeImmortal, 10000);
  Step(64 * 5);
  EXPECT_TRUE(hero->Immortal);
  Click("Canvas/testBt/btimmortal");
  EXPECT_FALSE(hero->Immortal);
  EXPECT_FLOAT_EQ(hero->timeImmortal, -1);
  Step(64);
  EXPECT_FALSE(hero->Immortal);
}

}  // namespace

#endif
