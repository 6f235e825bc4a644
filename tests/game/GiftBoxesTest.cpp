/*
 * Checks the gift boxes in two layers: the rules in gift:: as plain functions, then the station
 * itself with a store, a panel and button presses. A press on a closed box spends a key and saves
 * the grid; the box with the gift also pays the level's reward and deals the next level's grid.
 * Grids are put in the store before Boot, where loading repairs them, while keys are written after
 * Boot and show once the panel opens.
 */
#include <gtest/gtest.h>

#include <limits>

#include "StationFixture.h"
#include "content/StationPanels.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/progression/GiftRules.h"
#include "game/progression/NPCGift.h"

namespace {

TEST(GiftRules, GridSizeColumnsAndRewardByLevel) {
  struct Case {
    int level, boxes, columns, gold, gems;
  };
  // The boxes fill a square, 2 x 2, 3 x 3 or 4 x 4, growing at levels 4 and 7, and a level pays
  // its number times 1000 gold and 10 gems. Levels 0 and -3 get the 16-box grid and pay nothing,
  // so a negative level takes nothing from the player.
  const Case cases[] = {{1, 4, 2, 1000, 10}, {3, 4, 2, 3000, 30},  {4, 9, 3, 4000, 40},
                        {6, 9, 3, 6000, 60}, {7, 16, 4, 7000, 70}, {40, 16, 4, 40000, 400},
                        {0, 16, 4, 0, 0},    {-3, 16, 4, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(gift::GridSize(c.level), c.boxes);
    EXPECT_EQ(gift::GridColumns(c.level), c.columns);
    EXPECT_EQ(gift::RewardGold(c.level), c.gold);
    EXPECT_EQ(gift::RewardGem(c.level), c.gems);
  }
  // Far levels pay the most a balance can hold, never a wrapped negative.
  EXPECT_EQ(gift::RewardGold(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
  // 300,000,000 x 10 would be 3,000,000,000, above the int limit of 2,147,483,647, so the pay
  // stops at that limit.
  EXPECT_EQ(gift::RewardGem(300'000'000), std::numeric_limits<int>::max());
  // The next grid's gift is drawn over exactly the boxes of the next level.
  for (int level = 0; level < 40; ++level)
    EXPECT_EQ(gift::NextGiftRange(level), gift::GridSize(level + 1)) << level;
}

TEST(GiftRules, RepairMakesEverySavedGridWinnable) {
  struct Case {
    const char* what;
    InforClickBox saved;
    bool changed;
  };
  // A grid reads as opened boxes, gift box, level. For {0, 0, 7, -1, 2} on four boxes the repeat,
  // the 7 and the -1 must go. With all four boxes opened, moving the gift is not enough: at least
  // one box has to close again so that the gift can lie in a closed one.
  const Case cases[] = {
      {"sound grid", {{0, 2}, 3, 1}, false},
      {"gift beyond the grid", {{}, 12, 1}, true},
      {"gift one past the last box", {{}, 4, 3}, true},
      {"gift on the last box", {{}, 3, 3}, false},
      {"negative gift", {{1}, -1, 2}, true},
      {"boxes beyond the grid and repeats", {{0, 0, 7, -1, 2}, 3, 1}, true},
      {"gift behind an opened box", {{1}, 1, 1}, true},
      {"every box opened", {{0, 1, 2, 3}, 0, 3}, true},
      {"nine-box grid keeps box 8", {{8}, 5, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Repair draws at random, so one seed could hit a valid box by luck; twenty make a wrong range
    // likely to show.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      engine::Random rng(seed);
      InforClickBox grid = c.saved;
      EXPECT_EQ(gift::Repair(grid, rng), c.changed);
      const int n = gift::GridSize(grid.LevelBox);
      EXPECT_GE(grid.idGift, 0);
      EXPECT_LT(grid.idGift, n);
      EXPECT_FALSE(gift::IsOpened(grid, grid.idGift));
      for (std::size_t i = 0; i < grid.ListClick.size(); ++i) {
        EXPECT_GE(grid.ListClick[i], 0);
        EXPECT_LT(grid.ListClick[i], n);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(grid.ListClick[i], grid.ListClick[j]);
      }
      EXPECT_EQ(grid.LevelBox, c.saved.LevelBox);
      if (!c.changed) {
        EXPECT_EQ(grid, c.saved);
      }
    }
  }
}

struct GiftStation : StationFixture {
  void Boot() {
    StationFixture::Boot([](engine::World& w, engine::GameObject& st,
                            engine::GameObject& p) { grimward::BuildGiftStation(w, st, p); },
                         &GameControl::PanelNPCGift);
  }
  NPCGift& gift() { return *NPCGift::Instance(); }
  UIItemGift& Box(int i) { return *gift().ListUIItem.at(static_cast<std::size_t>(i)); }
  int Boxes() { return static_cast<int>(gift().ListUIItem.size()); }
  void SetKeys(int n) {
    store.SetInt(KeySave::KeyBox, n);
    store.Save();
  }
  void SetGrid(const InforClickBox& grid) { saved::WriteRecord(store, KeySave::NPCBoxGift, grid); }
  void Open() { gc().ShowNPCGift(); }
  // Presses box i as a player does; true if its button ran.
  bool Press(int i) { return Box(i).btItem->Click(); }
  // Presses closed boxes in order until the gift shows; returns the keys it took.
  int FindGift() {
    // Finding the gift raises LevelBox, and that change is the signal, tested right after the
    // press because the list then holds the next grid. With the gift in box 2 of a fresh grid the
    // count is 3. Presses are counted, not keys, so callers must first store enough keys.
    const int level = gift().inforClick.LevelBox;
    for (int i = 0, spent = 0; i < Boxes(); ++i) {
      if (Box(i).isOpened) continue;
      Press(i);
      ++spent;
      if (gift().inforClick.LevelBox != level) return spent;
    }
    return -1;
  }
};

TEST_F(GiftStation, NewPlayerHasFourClosedBoxesInTwoColumnsAndNoKeyOpensNothing) {
  Boot();
  EXPECT_EQ(gift().inforClick.LevelBox, 1);
  EXPECT_TRUE(gift().inforClick.ListClick.empty());
  ASSERT_EQ(Boxes(), 4);
  EXPECT_EQ(gift().GridParent->constraintCount, 2);
  EXPECT_EQ(gift().txtLevelBox->text, "Lv 1");
  EXPECT_EQ(gift().txtKeyBox->text, "0");
  // The record is stored at once, as one object with its members in order.
  std::string text = store.Durable(KeySave::NPCBoxGift);
  // rfind at position 0 is a prefix test. The gift's number is random, so the text is checked on
  // both sides of it.
  EXPECT_EQ(text.rfind("{\"ListClick\":[],\"idGift\":", 0), 0u) << text;
  EXPECT_NE(text.find(",\"LevelBox\":1}"), std::string::npos) << text;

  Open();
  const std::size_t saves = store.saves.size();
  for (int i = 0; i < 4; ++i) Press(i);
  EXPECT_EQ(store.saves.size(), saves);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Box(i).isOpened);
  EXPECT_EQ(gc().Gold, 0);
}

TEST_F(GiftStation, TheGiftTakesAtMostFourKeysOnFourBoxesAndPaysLevelOne) {
  for (std::uint32_t s = 1; s <= 12; ++s) {
    SCOPED_TRACE(s);
    store.DeleteAll();
    seed = s;
    Boot();
    SetKeys(10);
    Open();
    const std::size_t saves = store.saves.size();
    int spent = FindGift();
    ASSERT_GE(spent, 1);
    EXPECT_LE(spent, 4);
    EXPECT_EQ(Int(KeySave::KeyBox), 10 - spent) << "a key for every box, the gift's too";
    EXPECT_EQ(gc().Gold, 1000);
    EXPECT_EQ(gc().Gem, 10);
    EXPECT_TRUE(gift().PanelComplete->activeSelf());
    EXPECT_EQ(gift().txtBnGold->text, "1000");
    EXPECT_EQ(gift().txtBnGem->text, "10");
    // One save per box, each holding the key, the grid and the reward together.
    EXPECT_EQ(store.saves.size(), saves + static_cast<std::size_t>(spent));
    // Read from the saved state, not the live one: with the gift in box 2, three saves leave 7
    // keys, and the last of them carries the 1000 gold too.
    EXPECT_EQ(store.Durable(KeySave::KeyBox), std::to_string(10 - spent));
    EXPECT_EQ(store.Durable(KeySave::Gold), "1000");
    EXPECT_NE(store.Durable(KeySave::NPCBoxGift).find("\"LevelBox\":2"), std::string::npos);
    EXPECT_EQ(gift().inforClick.LevelBox, 2);
    EXPECT_TRUE(gift().inforClick.ListClick.empty());
    ASSERT_EQ(Boxes(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Box(i).isOpened) << "a new grid, all closed";
    gift().btCloseComplete->Click();
    EXPECT_FALSE(gift().PanelComplete->activeSelf());
  }
}

TEST_F(GiftStation, OpenedBoxesStayOpenAfterARestartAndIgnoreClicks) {
  Boot();
  SetKeys(5);
  Open();
  // Any box but the gift's: opening the gift would deal a new grid and leave no open box to test.
  const int wrong = gift().inforClick.idGift == 0 ? 1 : 0;
  ASSERT_TRUE(Press(wrong));
  EXPECT_TRUE(Box(wrong).isOpened);
  EXPECT_FALSE(Box(wrong).imBox->activeSelf());
  const std::size_t saves = store.saves.size();
  // Pressed again (or reached directly), an open box costs nothing and is not listed twice.
  Press(wrong);
  // Calls the handler past the button, so the refusal has to come from ClickBox itself.
  EXPECT_FALSE(gift().ClickBox(Box(wrong)));
  EXPECT_EQ(Int(KeySave::KeyBox), 4);
  EXPECT_EQ(gift().inforClick.ListClick, std::vector<int>{wrong});
  EXPECT_EQ(store.saves.size(), saves);

  const int giftBox = gift().inforClick.idGift;
  Boot();  // the game starts again on the same save
  EXPECT_EQ(gift().inforClick.idGift, giftBox);
  EXPECT_TRUE(Box(wrong).isOpened);
  EXPECT_FALSE(Box(wrong).imBox->activeSelf());
  Open();
  Press(wrong);
  EXPECT_EQ(Int(KeySave::KeyBox), 4);
}

TEST_F(GiftStation, KeysWonWhileThePanelIsOpenAreCountedNotOverwritten) {
  Boot();
  SetKeys(1);
  Open();
  // The wheel pays five keys while the grid is on screen.
  store.SetInt(KeySave::KeyBox, 6);
  const int wrong = gift().inforClick.idGift == 0 ? 1 : 0;
  Press(wrong);
  // 6 - 1: the press subtracts from the stored count. Working from the 1 shown when the panel
  // opened would store 0 and lose the five.
  EXPECT_EQ(Int(KeySave::KeyBox), 5);
  EXPECT_EQ(gift().txtKeyBox->text, "5");
}

TEST_F(GiftStation, OpeningThePanelShowsTheStoredKeys) {
  Boot();
  SetKeys(7);
  EXPECT_EQ(gift().txtKeyBox->text, "0");
  Open();
  EXPECT_EQ(gift().txtKeyBox->text, "7");
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(GiftStation, LevelsThreeAndSixPayTheirRewardAndDealLargerGrids) {
  struct Case {
    int level, gold, gems, nextBoxes, nextColumns;
  };
  for (Case c : {Case{3, 3000, 30, 9, 3}, Case{6, 6000, 60, 16, 4}}) {
    SCOPED_TRACE(c.level);
    store.DeleteAll();
    SetGrid({{}, 0, c.level});
    Boot();
    SetKeys(1);
    Open();
    // The stored record puts the gift in box 0, so the single key finds it. The pay is that of the
    // level just cleared, the grid that of the next: level 3 gives 3000 gold, then nine boxes.
    Press(0);
    EXPECT_EQ(gc().Gold, c.gold);
    EXPECT_EQ(gc().Gem, c.gems);
    EXPECT_EQ(gift().inforClick.LevelBox, c.level + 1);
    EXPECT_EQ(Boxes(), c.nextBoxes);
    EXPECT_EQ(gift().GridParent->constraintCount, c.nextColumns);
    EXPECT_LT(gift().inforClick.idGift, c.nextBoxes);
    EXPECT_EQ(gift().txtLevelBox->text, "Lv " + std::to_string(c.level + 1));
  }
}

TEST_F(GiftStation, ASavedGiftOutsideTheGridIsRedrawnOnLoadAndSaved) {
  SetGrid({{2, 2, 9}, 12, 1});
  Boot();
  const InforClickBox& grid = gift().inforClick;
  EXPECT_LT(grid.idGift, 4);
  EXPECT_NE(grid.idGift, 2);
  // Of {2, 2, 9} the repeat and the box outside the four are dropped; the gift moves from 12 to 0,
  // 1 or 3, as 2 is open.
  EXPECT_EQ(grid.ListClick, std::vector<int>{2});
  // The repaired grid is saved at load; otherwise the next start would draw the gift again.
  EXPECT_EQ(store.Durable(KeySave::NPCBoxGift),
            "{\"ListClick\":[2],\"idGift\":" + std::to_string(grid.idGift) + ",\"LevelBox\":1}");
}

}  // namespace
