/*
 * Drives the missions panel and the 18-day login calendar through a headless home scene, checking
 * what is shown, what is paid and what reaches the store. The calendar state is a pair: numDay
 * counts the days claimed, which until 18 is also the index of the next tile, and isReward says
 * today's claim is spent. A later date clears isReward and the mission progress but keeps numDay.
 * Moving the fake clock is not enough by itself: opening the panel or stepping frames runs the
 * daily check.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/KeySave.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"

namespace {

struct Missions : HomeFixture {
  MissionsLoginControl* ml() { return MissionsLoginControl::Instance(); }
  UIBonuesLogin& Tile(int i) { return *ml()->ListItemLogin.at(static_cast<std::size_t>(i)); }
  UIItemMissionReward& Row(int i) {
    return *ml()->ListItemMissions.at(static_cast<std::size_t>(i));
  }
  void OpenLogin() {
    Click("Canvas/PanelButtonMenu/Missions");
    Click("Canvas/PanelMision/btLogin");
  }
  // Moves the device to another local date and time, then opens the panel (the daily check).
  void GoTo(engine::LocalDateTime t) {
    device.SetLocal(t);
    GameControl::Instance()->ShowNPCMision();
  }
  // The frame marks the tile that can be claimed today; the tick marks one already claimed.
  bool Framed(int i) { return Tile(i).imFrameTarget->activeSelf(); }
  bool Ticked(int i) { return Tile(i).imChoice->activeSelf(); }
};

TEST_F(Missions, NewPlayerSeesDayOneFramedTheBadgeOnAndEveryMissionAtZero) {
  Boot();
  EXPECT_EQ(ml()->inforLogin, (InforRewardLogin{0, false}));
  ASSERT_EQ(ml()->ListItemLogin.size(), 18u);
  EXPECT_EQ(Tile(0).txtName->text, "Day 1");
  EXPECT_EQ(Tile(17).txtName->text, "Day 18");
  EXPECT_EQ(Tile(17).txtVl->text, "300");
  EXPECT_EQ(Tile(2).imItem->sprite, "icon_key");
  EXPECT_TRUE(Framed(0));
  EXPECT_FALSE(Framed(1));
  EXPECT_TRUE(Tile(0).btItem->interactable);
  EXPECT_FALSE(Tile(1).btItem->interactable);
  EXPECT_EQ(ml()->numNotifyL, 1);
  EXPECT_TRUE(ml()->notifyMissionsL->activeSelf());
  EXPECT_EQ(ml()->txtnumNotify->text, "1");
  ASSERT_EQ(ml()->ListItemMissions.size(), 8u);
  for (auto& m : ml()->ListDailyMissions) EXPECT_EQ(m.numProcess, 0);
  EXPECT_EQ(Row(0).txtProcess->text, "0/100");
}

TEST_F(Missions, OneClaimPerDayOnlyTodaysTileAndTheRewardIsSavedWithTheClaim) {
  Boot();
  OpenLogin();
  auto* gc = GameControl::Instance();
  // Another day's tile pays nothing, even when called directly.
  ml()->CLickGBonuesLogin(17);
  EXPECT_EQ(gc->Gem, 0);
  EXPECT_FALSE(Tile(17).btItem->Click());  // and its button cannot be pressed

  EXPECT_TRUE(Tile(0).btItem->Click());
  EXPECT_EQ(gc->Gold, 1000);
  EXPECT_EQ(store.Durable(KeySave::inforRewardLogin), R"({"numDay":1,"isReward":true})");
  EXPECT_EQ(store.Durable(KeySave::Gold), "1000");  // the same save holds the reward
  EXPECT_TRUE(Ticked(0));
  EXPECT_FALSE(Framed(1));
  EXPECT_EQ(ml()->numNotifyL, 0);

  // Tile 1 matches numDay, so isReward is what refuses it; tile 0 has already been paid.
  ml()->CLickGBonuesLogin(1);  // the same day again
  ml()->CLickGBonuesLogin(0);
  EXPECT_EQ(gc->Gold, 1000);
  EXPECT_EQ(gc->Gem, 0);
  EXPECT_EQ(ml()->inforLogin.numDay, 1);
}

TEST_F(Missions, EighteenDaysInSequenceThenTheCalendarIsDone) {
  device.SetLocal({2024, 12, 25, 9, 0, 0});
  Boot();
  int gold = 0, gems = 0, keys = 0;
  // The first day is the boot date and the eighteenth is 11 January 2025. Each pass turns a day
  // number into seconds at 09:00 and back into a date.
  for (int day = 0; day < 18; ++day) {
    // Walks across a year end and month ends.
    GoTo(engine::CivilFromSeconds((engine::DaysFromCivil(2024, 12, 25) + day) * 86400 + 9 * 3600));
    ASSERT_TRUE(Framed(day)) << day;
    ml()->CLickGBonuesLogin(day);
    const auto& r = kLoginRewards[static_cast<std::size_t>(day)];
    (r.type == TypeBonuesLogin::Gold  ? gold
     : r.type == TypeBonuesLogin::Gem ? gems
                                      : keys) += r.amount;
  }
  auto* gc = GameControl::Instance();
  EXPECT_EQ(gc->Gold, gold);
  EXPECT_EQ(gc->Gem, gems);
  EXPECT_EQ(store.GetInt(KeySave::KeyBox), keys);
  // Literal totals catch a changed kLoginRewards entry, which the sums above would follow without
  // notice.
  EXPECT_EQ(gold, 29000);
  EXPECT_EQ(gems, 890);
  EXPECT_EQ(keys, 63);

  GoTo({2025, 1, 12, 9, 0, 0});
  EXPECT_EQ(ml()->numNotifyL, 0);
  for (int i = 0; i < 18; ++i) {
    EXPECT_TRUE(Ticked(i));
    EXPECT_FALSE(Framed(i));
  }
  // Index 18 equals numDay but lies past the last tile, so matching numDay is not enough to be
  // paid.
  ml()->CLickGBonuesLogin(18);
  ml()->CLickGBonuesLogin(17);
  EXPECT_EQ(gc->Gem, gems);
  EXPECT_EQ(ml()->inforLogin.numDay, 18);
}

TEST_F(Missions, FinishedMissionPaysOnceAndShowsItsTargetAsProgress) {
  Boot();
  auto* gc = GameControl::Instance();
  for (int i = 0; i < 130; ++i) ml()->ChangeProcess(typeMission::KillEnemy, 1);
  EXPECT_EQ(Row(0).txtProcess->text, "100/100");
  EXPECT_TRUE(Row(0).btClaim->gameObject().activeSelf());
  EXPECT_EQ(ml()->numNotifyM, 1);
  EXPECT_EQ(ml()->txtnumNotify->text, "2");  // the mission and today's login tile

  Row(1).ClickClaim();  // not finished: nothing
  EXPECT_EQ(gc->Gem, 0);
  Row(0).ClickClaim();
  EXPECT_EQ(gc->Gem, 10);
  EXPECT_FALSE(Row(0).btClaim->gameObject().activeSelf());
  EXPECT_FALSE(Row(0).bgrClaim->activeSelf());
  EXPECT_EQ(store.Durable(KeySave::Gem), "10");
  Row(0).ClickClaim();  // twice: nothing
  EXPECT_EQ(gc->Gem, 10);
  auto saved = JsonHelper::FromJson<DailyMission>(store.Durable(KeySave::DataIMissions));
  ASSERT_EQ(saved.size(), 8u);
  EXPECT_EQ(saved[0].numProcess, 100);
  EXPECT_TRUE(saved[0].isClaimed);
}

TEST_F(Missions, CountdownToMidnightAndTheResetItRuns) {
  device.SetLocal({2024, 1, 31, 23, 59, 30});
  Boot();
  for (int i = 0; i < 130; ++i) ml()->ChangeProcess(typeMission::KillEnemy, 1);
  ml()->CLickGBonuesLogin(0);
  // The boot frame has already used 1/64 s of the 30 left, and part seconds are dropped, hence 29.
  EXPECT_EQ(ml()->txtTimeReset->text, "Resets in : 00:00:29");
  // With the boot frame this makes 1920 frames, exactly 30 s; the reset is expected one frame
  // later.
  Step(30 * 64 - 1);
  EXPECT_EQ(ml()->txtTimeReset->text, "Resets in : 00:00:00");
  Step();
  EXPECT_EQ(ml()->txtTimeReset->text, "Resets...");
  // Dates are stored as year * 10000 + month * 100 + day, so a later date is a larger number.
  EXPECT_EQ(store.GetInt(KeySave::DayLogin), 20240201);
  EXPECT_EQ(ml()->ListDailyMissions[0].numProcess, 0);
  EXPECT_EQ(Row(0).txtProcess->text, "0/100");
  EXPECT_EQ(ml()->inforLogin, (InforRewardLogin{1, false}));
  EXPECT_TRUE(Framed(1));
  Step();
  EXPECT_EQ(ml()->txtTimeReset->text, "Resets in : 23:59:59");
}

TEST_F(Missions, AClockSetBackResetsNothingAndGivesNoSecondClaim) {
  device.SetLocal({2024, 3, 1, 8, 0, 0});
  Boot();
  ml()->ChangeProcess(typeMission::KillBoss, 1);
  ml()->CLickGBonuesLogin(0);
  // 2024 is a leap year, so this is the day just before. 20240229 is smaller than the stored
  // 20240301, and the stored day stays.
  GoTo({2024, 2, 29, 8, 0, 0});
  EXPECT_EQ(store.GetInt(KeySave::DayLogin), 20240301);
  EXPECT_EQ(ml()->ListDailyMissions[1].numProcess, 1);
  ml()->CLickGBonuesLogin(1);
  EXPECT_EQ(ml()->inforLogin.numDay, 1);
  EXPECT_EQ(GameControl::Instance()->Gem, 0);
  // Back to the right date: still the same day.
  GoTo({2024, 3, 1, 9, 0, 0});
  EXPECT_EQ(ml()->ListDailyMissions[1].numProcess, 1);
  EXPECT_TRUE(ml()->inforLogin.isReward);
}

// The engine takes clicks before the first frame's Start, so the missions panel can be
// opened on a new day before the controller has loaded its calendar.
TEST_F(Missions, OpeningThePanelBeforeTheFirstFrameKeepsTheCalendar) {
  // One day before the fixture's 15 March, so the first check finds a new date, with five days
  // claimed and the sixth tile next.
  store.SetInt(KeySave::DayLogin, 20240314);
  store.SetString(KeySave::inforRewardLogin, R"({"numDay":5,"isReward":true})");
  // Build stops short of the first frame, and the queued click then runs inside it, ahead of
  // Start. A check that saved a calendar not yet loaded would lose the 5 in numDay.
  Build();
  world->QueueInput([this] { Click("Canvas/PanelButtonMenu/Missions"); });
  Step();
  EXPECT_EQ(ml()->inforLogin, (InforRewardLogin{5, false}));
  EXPECT_EQ(store.Durable(KeySave::inforRewardLogin), R"({"numDay":5,"isReward":false})");
  EXPECT_TRUE(Framed(5));
  EXPECT_TRUE(Ticked(4));
  EXPECT_EQ(ml()->ListItemLogin.size(), 18u);
  EXPECT_EQ(ml()->ListItemMissions.size(), 8u);
}

TEST_F(Missions, CorruptSavedRecordsAreSetAsideAndTheDayStartsFresh) {
  store.SetInt(KeySave::DayLogin, 20240315);  // same day: no reset would rebuild them
  // Both values are well-formed JSON of the wrong shape: a string where numDay is a number, and
  // numbers where mission records belong.
  store.SetString(KeySave::inforRewardLogin, R"({"numDay":"x"})");
  store.SetString(KeySave::DataIMissions, R"([1,2,3])");
  Boot();
  // The rejected text is kept under the key plus .corrupt, so starting fresh does not destroy what
  // was stored.
  EXPECT_EQ(store.GetString(std::string(KeySave::inforRewardLogin) + ".corrupt"),
            R"({"numDay":"x"})");
  EXPECT_EQ(store.GetString(std::string(KeySave::DataIMissions) + ".corrupt"), "[1,2,3]");
  EXPECT_EQ(ml()->inforLogin, (InforRewardLogin{0, false}));
  EXPECT_EQ(ml()->ListDailyMissions, CreateDailyMissions());
  EXPECT_EQ(ml()->ListItemMissions.size(), 8u);
}

}  // namespace
