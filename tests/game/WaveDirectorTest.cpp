/*
 * Plays whole fights in the booted scene and checks what the director, the counters, the panels
 * and the save show afterwards. A stored map index has to be set before Boot, and a map is swapped
 * in ListTurninMap after Boot but before Play, which sets the turn and its timers from that list.
 * From there StepUntil advances the world until its condition holds or the seconds run out, and
 * several conditions call KillAll themselves, so that checking is also what moves the fight on.
 * Reload and the home button then show what outlives the scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FightFixture.h"
#include "engine/services/Log.h"
#include "game/enemies/ItemBonues.h"
#include "game/foundation/KeySave.h"
#include "game/progression/MissionsLoginControl.h"

namespace {

using Fight = FightFixture;

// Runs the first map as it stands in the content, without a swapped-in map, so the expected counts
// and rewards below depend on that content.
TEST_F(Fight, FreshSavePlaysMapZeroWithItsBossAndWinningStoresOne) {
  auto sink = std::make_shared<engine::CaptureSink>();
  engine::Log().AddSink(sink);
  Boot();
  EXPECT_FALSE(Obj("Canvas/PanelInforWave").activeSelf());  // hidden before the first fight
  EXPECT_EQ(Text("Canvas/TopBar/txtLevelPlay"), "1");       // the map about to be played
  Click("Canvas/PanelButtonMenu/Play");
  EXPECT_TRUE(Game().isFight);
  EXPECT_EQ(Director().turnMapEnemy, 0);
  EXPECT_EQ(Game().numEnemy, 4);
  int kills = 0;
  // Each check kills whatever has entered so far and adds it to the sum, so turns are cleared as
  // their enemies arrive until the win panel opens.
  bool won = StepUntil(
      [&] {
        kills += KillAll();
        return Obj("Canvas/PanelWin").activeSelf();
      },
      120);
  // Removed before the ASSERT, because a failing ASSERT leaves the test at once and the sink would
  // stay registered for the tests after it.
  engine::Log().RemoveSink(sink);
  ASSERT_TRUE(won);
  EXPECT_FALSE(Game().isFight);
  EXPECT_EQ(kills, 14);
  EXPECT_EQ(store.GetInt(KeySave::turnEnemy), 1);
  EXPECT_EQ(store.Durable(KeySave::turnEnemy), "1");
  EXPECT_EQ(Text("Canvas/PanelWin/txtLevelWin"), "1");
  // 9 Scorplings pay 3 each, 2 Snakes and 2 Icicles 2 each; the Scorpion boss (3000)
  // pays 60 gold and 30 experience.
  EXPECT_EQ(Game().Gold, 95);
  EXPECT_EQ(Game().Exp, 65);
  // 13 of the 14 kills: the nine, two and two ordinary enemies. The boss does not count here.
  EXPECT_EQ(MissionsLoginControl::Instance()->ListDailyMissions[0].numProcess, 13);
  EXPECT_EQ(store.GetInt(KeySave::numSoul), 2);
  EXPECT_FALSE(sink->Contains("Boss BossScorpion skipped"));
  EXPECT_TRUE(sink->Contains("BossDie"));
  EXPECT_TRUE(sink->Contains("Turn Done  ................."));
  EXPECT_TRUE(sink->Contains("Map Done  ................."));
}

// With eight maps the indices run from 0 to 7, so a stored 8 plays index 7. The win still raises
// the stored number to 9, while the labels stay at 8.
TEST_F(Fight, StoredIndexPastTheLastMapReplaysTheLastMapAndKeepsCounting) {
  store.SetInt(KeySave::turnEnemy, 8);
  Boot();
  // SimpleMap takes the number of turns, then the enemies in a turn; one of each keeps the last
  // map short.
  Director().ListTurninMap.back() = SimpleMap(1, 1);
  Click("Canvas/PanelButtonMenu/Play");
  EXPECT_EQ(Director().turnMapEnemy, 7);
  ASSERT_TRUE(StepUntil(
      [&] {
        KillAll();
        return Obj("Canvas/PanelWin").activeSelf();
      },
      30));
  EXPECT_EQ(store.GetInt(KeySave::turnEnemy), 9);
  // The last map (the eighth) again: the win panel and the top bar say so.
  EXPECT_EQ(Text("Canvas/PanelWin/txtLevelWin"), "8");
  Reload();
  EXPECT_EQ(Text("Canvas/TopBar/txtLevelPlay"), "8");
}

// A stored 2 plays index 2, shown as 3. The win panel names the map just won, and the top bar
// moves on to 4 after the reload.
TEST_F(Fight, TheTopBarNamesTheNextMapAfterAWinAsItsWinPanelWill) {
  store.SetInt(KeySave::turnEnemy, 2);
  Boot();
  EXPECT_EQ(Text("Canvas/TopBar/txtLevelPlay"), "3");
  Director().ListTurninMap[2] = SimpleMap(1, 1);
  Click("Canvas/PanelButtonMenu/Play");
  ASSERT_TRUE(StepUntil(
      [&] {
        KillAll();
        return Obj("Canvas/PanelWin").activeSelf();
      },
      30));
  EXPECT_EQ(Text("Canvas/PanelWin/txtLevelWin"), "3");
  Reload();
  EXPECT_EQ(Text("Canvas/TopBar/txtLevelPlay"), "4");
}

TEST_F(Fight, PanelCountsTheWavesAndTheLastShowsTheBossBanner) {
  Boot();
  Director().ListTurninMap[0] = SimpleMap(5, 1);
  Click("Canvas/PanelButtonMenu/Play");
  const std::string timer = "Canvas/PanelInforWave/TimerEnemy/";
  for (int wave = 1; wave <= 5; ++wave) {
    // turnRun counts from 0 and the label from 1, so wave 1 is turn 0.
    ASSERT_EQ(Director().turnRun, wave - 1);
    EXPECT_EQ(Game().numEnemy, 1);  // each turn sets the counter afresh
    EXPECT_EQ(Text(timer + "txtInfor"), "Wave " + std::to_string(wave) + "/5");
    EXPECT_FLOAT_EQ(Get<engine::Slider>(timer + "slLeft").value(), wave / 5.0f);
    EXPECT_EQ(Obj(timer + "efBoss").activeSelf(), wave == 5) << wave;
    EXPECT_EQ(Obj(timer + "efWave").activeSelf(), wave != 5) << wave;
    if (wave != 5) {
      EXPECT_EQ(Text(timer + "efWave/txtWave"), "Wave " + std::to_string(wave));
    }
    ASSERT_TRUE(StepUntil([&] { return KillAll() > 0; }, 10));
    // The fifth wave has no turn after it; its kill has to open the win panel instead, which is
    // checked after the loop.
    if (wave < 5) {
      ASSERT_TRUE(StepUntil([&] { return Director().turnRun == wave; }, 5));
    }
  }
  EXPECT_TRUE(StepUntil([&] { return Obj("Canvas/PanelWin").activeSelf(); }, 5));
}

TEST_F(Fight, SpawnEffectShowsOnTheCountdownAndItsEnemyEntersLater) {
  Boot();
  // 10 enemies in 15 s give a period of 1.5 s. The first countdown is 0.1 to 0.3 s shorter, hence
  // 1.2 to 1.4.
  ListTurninMap m = SimpleMap(1, 10, 15);
  Director().ListTurninMap[0] = m;
  Click("Canvas/PanelButtonMenu/Play");
  // Read before the first step, while the timer still holds its full starting value.
  float first = Director().timeCoolDowns[0];
  EXPECT_FLOAT_EQ(Director().ListTimeCooldown[0], 1.5f);
  EXPECT_GE(first, 1.2f);
  EXPECT_LE(first, 1.4f);
  // Frame k counts the timer down by k/64; the effect shows in the frame it reaches 0.
  int effectFrame = 0, enterFrame = 0;
  auto effects = [&] {
    int n = 0;
    for (auto* go : world->roots())
      if (go->name == "EFSpawn" && go->activeSelf()) ++n;
    return n;
  };
  // 200 frames are about 3.1 s, enough for the longest countdown of 1.4 s plus the 0.85 s until
  // the enemy enters.
  for (int f = 1; f <= 200 && !enterFrame; ++f) {
    Step();
    if (!effectFrame && effects() > 0) effectFrame = f;
    if (!enterFrame && !Units().empty()) enterFrame = f;
  }
  float t = 0;
  int want = 0;
  // Adds up frame times until the countdown is used up, which gives the expected frame. A
  // countdown of 1.3 s takes 84 frames, since 1.3 * 64 is 83.2.
  while (first - t > 0) {
    t += kDt;
    ++want;
  }
  EXPECT_EQ(effectFrame, want);
  // 0.85 s is 54.4 frames, not a whole number, so one frame of tolerance is needed.
  EXPECT_NEAR((enterFrame - effectFrame) * kDt, 0.85f, kDt);
  EXPECT_EQ(Director().enemiesSpawned[0], 1);
  // The next effect follows one period after the first.
  EXPECT_FLOAT_EQ(Director().timeCoolDowns[0], 1.5f - (enterFrame - effectFrame) * kDt);
}

TEST_F(Fight, TurnIsNotClearedWhileAnotherGroupIsStillCountingDown) {
  Boot();
  ListTurninMap m = SimpleMap(2, 1);
  m.listTurnEnemy[0].listEnemy.push_back({TypeEnemy::EnemyWolf, 1, 0, ColorEnemy::Brass});
  Director().ListTurninMap[0] = m;
  Click("Canvas/PanelButtonMenu/Play");
  // Set after Play, which fills in the timers itself. The first enemy enters after about 1.35 s
  // (0.5 plus the 0.85 s delay), the second only after about 5.85 s.
  Director().timeCoolDowns[0] = 0.5f;
  Director().timeCoolDowns[1] = 5.0f;
  // The first group's enemy enters and dies; the second group has not spawned yet.
  ASSERT_TRUE(StepUntil([&] { return KillAll() > 0; }, 3));
  EXPECT_TRUE(StepUntil([&] { return Units().empty(); }, 2));
  // The field is empty here, yet the turn must hold because the second group's countdown is still
  // running.
  EXPECT_FALSE(StepUntil([&] { return Director().turnRun == 1; }, 2.5f));
  ASSERT_TRUE(StepUntil([&] { return KillAll() > 0; }, 3));
  // A killed unit stays listed for a while, so its name can still be read right after the kill.
  EXPECT_EQ(Units().front()->gameObject().name, "EnemyWolf");
  EXPECT_TRUE(StepUntil([&] { return Director().turnRun == 1; }, 2));
}

TEST_F(Fight, ShortPeriodGroupBringsTheSpawnsAlreadyUnderWay) {
  Boot();
  Director().ListTurninMap[0] = SimpleMap(1, 10, 1);  // 0.1 s apart, raised to 0.2
  Click("Canvas/PanelButtonMenu/Play");
  EXPECT_FLOAT_EQ(Director().ListTimeCooldown[0], 0.2f);
  // The condition never holds, so this simply runs the fight for 5 s, long enough for the group to
  // finish.
  StepUntil([&] { return false; }, 5);
  int entered = static_cast<int>(Units().size());
  EXPECT_GT(entered, 10);
  // Effects start every 0.2 s and an enemy follows 0.85 s later, so up to four more are under way
  // when the tenth enters.
  EXPECT_LE(entered, 14);
  EXPECT_EQ(Director().enemiesSpawned[0], entered);
  KillAll();
  StepUntil([&] { return false; }, 1.1f);
  EXPECT_EQ(Game().numEnemy, 10 - entered);  // the counter goes below 0
}

TEST_F(Fight, TurnWithoutGroupsIsClearedWhenReachedAndTheNextOneStarts) {
  Boot();
  ListTurninMap m = SimpleMap(3, 1);
  m.listTurnEnemy[1].listEnemy.clear();
  Director().ListTurninMap[0] = m;
  Click("Canvas/PanelButtonMenu/Play");
  ASSERT_TRUE(StepUntil([&] { return KillAll() > 0; }, 5));
  // Only turn 0 had an enemy to kill, so reaching turn 2 proves that the empty turn 1 cleared by
  // itself.
  EXPECT_TRUE(StepUntil([&] { return Director().turnRun == 2; }, 3));
}

TEST_F(Fight, GroupOfATypeOutsideTheTableBringsNothingAndTheTurnStillClears) {
  Boot();
  ListTurninMap m = SimpleMap(2, 1);
  // The enum's count is one past its last valid value.
  m.listTurnEnemy[0].listEnemy[0].typeEnemy = static_cast<TypeEnemy>(EnumCount<TypeEnemy>());
  Director().ListTurninMap[0] = m;
  Click("Canvas/PanelButtonMenu/Play");
  int spawnedObjects = 0;
  EXPECT_TRUE(StepUntil(
      [&] {
        // Summed on every check, so even an object that lives only briefly would show up in the
        // total.
        spawnedObjects += static_cast<int>(Director().transform().childCount());
        return Director().turnRun == 1;
      },
      5));
  EXPECT_EQ(spawnedObjects, 0);
}

TEST_F(Fight, FightStartedAgainWithoutAReloadRemovesLeftoversAndRestartsTheTurn) {
  Boot();
  Director().ListTurninMap[0] = SimpleMap(2, 6, 3);  // 0.5 s apart
  Click("Canvas/PanelButtonMenu/Play");
  ASSERT_TRUE(StepUntil([&] { return Units().size() >= 2; }, 5));
  Game().EndGame();
  Step(10);
  ASSERT_FALSE(Units().empty());
  // Called directly instead of through home, so the scene is not reloaded and the old units are
  // still there to be removed.
  Game().CLickPlay();
  EXPECT_TRUE(Units().empty());
  EXPECT_EQ(ActiveWithTag(KeySave::Enemy), 0);
  EXPECT_EQ(Director().enemiesSpawned[0], 0);
  // 6 in 3 s are 0.5 s apart; less the lead of at most 0.3 s, the first countdown is at least 0.2
  // s.
  EXPECT_GE(Director().timeCoolDowns[0], 0.2f);
  // Spawns that were under way at the loss do not bring enemies into the new fight: the
  // first new one needs its countdown (at least 0.2 s) and the 0.85 s spawn delay.
  EXPECT_FALSE(StepUntil([&] { return !Units().empty(); }, 1.0f));
  Step(40);
  EXPECT_EQ(Director().enemiesSpawned[0], static_cast<int>(Units().size()));
}

TEST_F(Fight, LostFightThenHomeThenPlayReplaysWithFreshTimersAndNoLeftovers) {
  Boot();
  Click("Canvas/PanelButtonMenu/Play");
  // Clear the first turn, let the second bring enemies, and kill one to scatter pickups.
  ASSERT_TRUE(StepUntil(
      [&] {
        // Kills only in turn 0, so that the enemies of turn 1 pile up until two stand in the
        // field.
        if (Director().turnRun == 0) KillAll();
        return Director().turnRun == 1 && Units().size() >= 2;
      },
      60));
  Units().front()->GetHit(1000000, 0);
  Step(70);
  int gold = Game().Gold;
  Game().EndGame();
  EXPECT_TRUE(Obj("Canvas/PanelEndGame").activeSelf());
  Click("Canvas/PanelEndGame/BtHome");
  Step(3);
  EXPECT_EQ(ActiveWithTag(KeySave::Enemy), 0);
  EXPECT_FALSE(Game().isFight);
  EXPECT_EQ(Game().Gold, gold);  // paid rewards survive the reload
  Click("Canvas/PanelButtonMenu/Play");
  EXPECT_EQ(Director().turnRun, 0);
  EXPECT_EQ(Director().enemiesSpawned[0], 0);
  EXPECT_GE(Director().timeCoolDowns[0], 1.7f);  // 4 in 8 s: 2 s apart, 1.7-1.9 first
  EXPECT_EQ(ActiveWithTag(KeySave::Enemy), 0);
  // Inactive objects may stay among the roots; only active pickups and effects count as leftovers.
  for (auto* go : world->roots()) {
    EXPECT_FALSE(go->activeSelf() && go->GetComponent<ItemBonues>()) << go->name;
    EXPECT_FALSE(go->activeSelf() && go->name == "EFSpawn") << go->name;
    EXPECT_FALSE(go->activeSelf() && go->name == "EfEnemyDie") << go->name;
  }
}

}  // namespace
