/*
 * Boots the home scene on a test store and drives its GameControl through currency, experience,
 * fights, panels and a reset, comparing the controller's fields, the stored keys and the texts on
 * the canvas. The store outlives a scene, so a test shapes a start by writing keys before Boot,
 * and a reload reads back what the earlier controller stored. Boot, the return home and the reset
 * bring in a new controller, so the instance has to be fetched again after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "HomeFixture.h"
#include "engine/core/Instance.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/KeySave.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/ExpCurve.h"
#include "game/state/GameControl.h"
#include "game/state/SoundControl.h"

namespace {

using Home = HomeFixture;

TEST_F(Home, FirstStartCreatesEveryJsonKeyBeforeTheFirstFrameAndShowsANewPlayer) {
  store.DeleteAll();  // a first start
  Build();
  // Only the store's user id is drawn when the scene is made.
  ASSERT_EQ(store.Entries().size(), 1u);
  EXPECT_GE(store.GetInt("Grimward_UserId"), 10000);
  Step();
  EXPECT_EQ(store.GetString(KeySave::inforRewardLogin), R"({"numDay":0,"isReward":false})");
  EXPECT_EQ(store.GetString(KeySave::DataIMissions), JsonHelper::ToJson(CreateDailyMissions()));
  EXPECT_EQ(store.GetInt(KeySave::DayLogin), 20240315);
  // Balances and progress are not written on a first start: the texts below show defaults for
  // missing keys. Code that reads these keys must take their absence as a new player.
  for (const char* key :
       {KeySave::Gold, KeySave::Gem, KeySave::LevelPlayer, KeySave::Exp, KeySave::turnEnemy})
    EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(Text("Canvas/TopBar/txtGold"), "0");
  EXPECT_EQ(Text("Canvas/TopBar/txtGem"), "0");
  EXPECT_EQ(Text("Canvas/TopBar/txtLevelPlayer"), "Level 1");
  EXPECT_EQ(Text("Canvas/TopBar/txtLevelPlay"), "1");
  auto& bar = Get<engine::Slider>("Canvas/TopBar/SliderEXP");
  EXPECT_EQ(bar.maxValue(), 400);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(world->time().targetFrameRate, 60);
}

TEST_F(Home, CurrencyFloorsAtZeroSaturatesAtTheTopAndWaitsForTheNextSave) {
  store.SetInt(KeySave::Gold, 300);
  Boot();
  auto* gc = GameControl::Instance();
  int saves = store.saveCount();
  gc->ChangeGold(-500);
  EXPECT_EQ(gc->Gold, 0);
  EXPECT_EQ(store.GetInt(KeySave::Gold), 0);
  EXPECT_EQ(store.saveCount(), saves);  // stored, not saved
  // The first gain fills the balance from 0 to 2147483647, so a plain int sum would overflow on
  // the second.
  gc->ChangeGem(std::numeric_limits<int>::max());
  gc->ChangeGem(1000);
  EXPECT_EQ(gc->Gem, std::numeric_limits<int>::max());
  EXPECT_EQ(Text("Canvas/TopBar/txtGem"), "2147483647");
}

struct ExpCase {
  int level, exp, gain;
  int wantLevel, wantExp;
};

TEST_F(Home, ExperienceLevelsUpAsOftenAsItReachesTheCurve) {
  // A requirement that is reached is subtracted and the rest carried on: the first row has 350 +
  // 500 = 850, less 400 is 450 at level 2, less 400 is 50 at level 3. At level 223 nothing is
  // subtracted; 2147483000 + 2000 passes the int range and stays at 2147483647.
  const ExpCase cases[] = {
      {1, 350, 500, 3, 50},               // 400 for level 2, then 400 for level 3
      {1, 400, 0, 2, 0},                  // a gain of 0 at the requirement still levels up
      {5, 0, 399, 5, 399},                // one short
      {30, 0, 3200 + 3400 + 10, 32, 10},  // level 31 needs 3400
      {222, 0, 2100000000, 223, 2100000000 - ExpForLevel(222)},
      {223, 2147483000, 2000, 223, std::numeric_limits<int>::max()},  // capped: keeps accumulating
      {300, 5, 1000, 223, 1005},  // past the cap (tampered): read as the cap, no loop
      {-11, 100, 0, 1, 100},      // far below 1 the requirement would be 0 and climb
      {-2000000000, 0, 0, 1, 0},  // would climb for billions of saves
      {3, 100, -500, 3, 0},       // a loss floors at 0
  };
  for (const auto& c : cases) {
    store.DeleteAll();
    store.SetInt(KeySave::LevelPlayer, c.level);
    store.SetInt(KeySave::Exp, c.exp);
    Boot();
    auto* gc = GameControl::Instance();
    // A start with stored experience past the requirement settles it first.
    if (c.exp >= ExpForLevel(c.level) && c.level < kMaxLevelPlayer) {
      // The start itself has levelled up here, so the gain is not applied and the experience left
      // over is not compared. The row {1, 400, 0} ends this way: 400 stored meets the 400 needed,
      // and Boot already gives level 2. The cap is excluded above, since no stored amount raises
      // level 223.
      EXPECT_EQ(gc->LevelPlayer, c.wantLevel) << c.level;
      continue;
    }
    int saves = store.saveCount();
    gc->ChangeExp(c.gain);
    EXPECT_EQ(gc->LevelPlayer, c.wantLevel) << "from level " << c.level;
    EXPECT_EQ(gc->Exp, c.wantExp) << "from level " << c.level;
    // Compared through the clamp, so the row that starts at 300 passes whether the store still
    // holds 300 or was rewritten to 223.
    EXPECT_EQ(ClampLevelPlayer(store.GetInt(KeySave::LevelPlayer, 1)), c.wantLevel);
    EXPECT_EQ(store.GetInt(KeySave::Exp), c.wantExp);
    // One save belongs to the gain itself: 30 to 32 makes 1 + 2 = 3. The max keeps the row from
    // 300 to 223 at one save instead of counting -77 levels.
    EXPECT_EQ(store.saveCount(), saves + 1 + std::max(0, c.wantLevel - c.level));  // one per level
    EXPECT_EQ(Text("Canvas/TopBar/txtLevelPlayer"), "Level " + std::to_string(c.wantLevel));
    EXPECT_EQ(gc->ExpNextLv, ExpForLevel(c.wantLevel));
  }
}

TEST_F(Home, NextLevelAndAGainOfZeroAtTheRequirementRaiseExactlyOneLevel) {
  Boot();
  auto* gc = GameControl::Instance();
  gc->NextLevel();
  EXPECT_EQ(gc->LevelPlayer, 2);
  EXPECT_EQ(gc->Exp, 0);
  // Written straight to the field, so that the gain of 0 is what finds the requirement met. The
  // table above cannot show this, as Boot settles its row that starts at the requirement.
  gc->Exp = gc->ExpNextLv;
  gc->ChangeExp(0);
  EXPECT_EQ(gc->LevelPlayer, 3);
  EXPECT_EQ(gc->Exp, 0);
}

TEST_F(Home, FightStatesAndTheReturnHomeByReload) {
  Boot();
  auto* gc = GameControl::Instance();
  Click("Canvas/PanelButtonMenu/Play");
  EXPECT_TRUE(gc->isFight);
  EXPECT_TRUE(Obj("Canvas/PanelInforWave").activeSelf());
  EXPECT_FALSE(Obj("Canvas/PanelButtonMenu").activeSelf());
  EXPECT_TRUE(Obj("Canvas/backHomeBtn").activeSelf());
  gc->SetNumE(12);
  gc->ChangeNumE(3);
  EXPECT_EQ(Text("Canvas/PanelInforWave/txtNumE"), "9");

  gc->EndGame();
  EXPECT_FALSE(gc->isFight);
  EXPECT_TRUE(Obj("Canvas/PanelEndGame").activeSelf());
  EXPECT_FALSE(Obj("Canvas/PanelInforWave").activeSelf());
  EXPECT_FALSE(Obj("Canvas/backHomeBtn").activeSelf());

  store.SetInt(KeySave::turnEnemy, 1);  // the director raised the map index
  gc->ShowWin();
  EXPECT_TRUE(Obj("Canvas/PanelWin").activeSelf());
  // The win panel shows the stored index as it is, 1 once the first map is won, while the top bar
  // after the reload shows index + 1.
  EXPECT_EQ(Text("Canvas/PanelWin/txtLevelWin"), "1");

  gc->ChangeGold(250);
  Click("Canvas/PanelWin/BtHome");
  Step(2);
  auto* fresh = GameControl::Instance();
  // The old controller went with its scene, so from here on gc is an address to compare and is not
  // read.
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, gc);
  EXPECT_FALSE(fresh->isFight);
  EXPECT_TRUE(Obj("Canvas/PanelButtonMenu").activeSelf());
  EXPECT_FALSE(Obj("Canvas/PanelWin").activeSelf());
  EXPECT_EQ(Text("Canvas/TopBar/txtGold"), "250");
  EXPECT_EQ(Text("Canvas/TopBar/txtLevelPlay"), "2");  // map 1 won: map 2 is next
}

TEST_F(Home, ASecondControllerInTheSameSceneRemovesItself) {
  Boot();
  auto* first = GameControl::Instance();
  auto& extra = world->CreateEmpty("Extra");
  extra.AddComponent<GameControl>();
  EXPECT_TRUE(extra.destroyed());
  EXPECT_EQ(GameControl::Instance(), first);
}

TEST_F(Home, ClearCacheAndReloadReturnToTheFirstStartState) {
  store.DeleteAll();  // a first start
  Boot();
  auto firstStart = store.Entries();
  auto* gc = GameControl::Instance();
  gc->ChangeGold(5000);
  gc->ChangeExp(900);
  MissionsLoginControl::Instance()->ChangeProcess(typeMission::KillEnemy, 7);
  MissionsLoginControl::Instance()->CLickGBonuesLogin(0);
  // Without a difference here the comparison at the end would pass even if the reset did nothing.
  ASSERT_NE(store.Entries(), firstStart);

  gc->ShowPanelSettings();  // the menu is hidden under the first start's tutorial
  Get<engine::Slider>("Canvas/PanelSettings/SliderMusic").set_value(3);
  Click("Canvas/PanelSettings/BtReset");
  Click("Canvas/PanelSettings/ConfirmReset/BtYes");
  Step(2);
  // Everything is as on a first start, with a freshly drawn user id.
  auto entries = store.Entries();
  auto userId = [](auto& list) {
    auto it = std::find_if(list.begin(), list.end(),
                           [](const auto& e) { return e.first == "Grimward_UserId"; });
    EXPECT_NE(it, list.end());
    if (it != list.end()) list.erase(it);
  };
  userId(entries);
  userId(firstStart);
  // The gift grid is a new player's, its gift drawn again.
  auto giftGrid = [](auto& list) {
    auto it = std::find_if(list.begin(), list.end(),
                           [](const auto& e) { return e.first == "NPCBoxGift"; });
    EXPECT_NE(it, list.end());
    if (it == list.end()) return std::string();
    std::string text = std::get<std::string>(it->second);
    list.erase(it);
    // Cuts the gift's number out of the record: {"ListClick":[],"idGift":2,"LevelBox":1} becomes
    // {"ListClick":[],"LevelBox":1}. The members must keep this order for the cut to work.
    return text.substr(0, text.find(",\"idGift\"")) + text.substr(text.find(",\"LevelBox\""));
  };
  EXPECT_EQ(giftGrid(entries), "{\"ListClick\":[],\"LevelBox\":1}");
  // Called for its erasing alone; the lists can be compared once both have lost the record.
  giftGrid(firstStart);
  EXPECT_EQ(entries, firstStart);
  EXPECT_EQ(Text("Canvas/TopBar/txtGold"), "0");
  EXPECT_EQ(Text("Canvas/TopBar/txtLevelPlayer"), "Level 1");
  // The sound object outlives the reload; it plays at the first-start volume again.
  EXPECT_EQ(SoundControl::Instance()->AudMusic->volume(), 1.0f);
}

TEST_F(Home, PanelsOpenWithAClickAndCloseWithTheirButton) {
  Boot();
  struct P {
    const char* path;
    void (GameControl::*show)();
  };
  const P panels[] = {
      {"Canvas/PanelNPC1", &GameControl::ShowNPC1},
      {"Canvas/PanelNPCDragon", &GameControl::ShowNPCDragon},
      {"Canvas/PanelNPCEyed", &GameControl::ShowNPCEyed},
      {"Canvas/PanelEquipment", &GameControl::ShowEquipment},
      {"Canvas/PanelNPCGift", &GameControl::ShowNPCGift},
      {"Canvas/PanelNPCMerchant", &GameControl::ShowNPMerchant},
      {"Canvas/PanelNPCWheel", &GameControl::ShowNPCWheel},
      {"Canvas/PanelMision", &GameControl::ShowNPCMision},
      {"Canvas/PanelHeroes", &GameControl::ShowPanelHeroes},
      {"Canvas/PanelShop", &GameControl::ShowPanelShop},
  };
  auto* gc = GameControl::Instance();
  for (const auto& p : panels) {
    // Counted anew for every panel, so clicks played for the panel before do not matter.
    int clicks = audio.Count(engine::RecordingAudioBackend::Event::OneShot, "click");
    (gc->*p.show)();
    EXPECT_TRUE(Obj(p.path).activeSelf()) << p.path;
    EXPECT_EQ(audio.Count(engine::RecordingAudioBackend::Event::OneShot, "click"), clicks + 1);
    Click(std::string(p.path) + "/BtClose");
    EXPECT_FALSE(Obj(p.path).activeSelf()) << p.path;
  }
}

TEST_F(Home, GetTimerCountsFromTheTurnOfTheCentury) {
  // The zero point is one hour, one minute and one second into 1 January 2000; the second case
  // lies a day and a second later, 86400 + 1.
  EXPECT_EQ(GameControl::GetTimer({2000, 1, 1, 1, 1, 1}), 0.0);
  EXPECT_EQ(GameControl::GetTimer({2000, 1, 2, 1, 1, 2}), 86401.0);
}

}  // namespace
