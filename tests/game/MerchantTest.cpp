/*
 * Checks the merchant's stat text and then the whole path of a purchase on a booted station.
 * Showing the panel fills the list, a tap on a cell opens the confirmation, and the buy button
 * takes one soul and 150 gems and puts a level 1 piece in the backpack. Gems are read back from
 * the game control and souls from the store, so a test sets both before it buys.
 */
#include <gtest/gtest.h>

#include "StationFixture.h"
#include "content/StationPanels.h"
#include "game/foundation/KeySave.h"
#include "game/progression/BackpackControl.h"
#include "game/progression/MerchantRules.h"
#include "game/progression/NPCMerchant.h"

namespace {

// Damage and Resistance are multiplied by the level, while CritRate and HeadShoot add it: at level
// 3, Damage 20 shows 60 and CritRate 3 shows 6%. A new item counts as level 1, hence 3 + 1 = 4% at
// first.
TEST(MerchantRules, StatLinesShowTheNonZeroStatsAtTheItemsLevel) {
  DataItem item;
  item.stats.Damage = 20;
  item.stats.CritRate = 3;
  item.stats.Health = 0;
  item.stats.HeadShoot = 1;
  EXPECT_EQ(merchant::StatsText(item), "Damage : 20\nCritRate :4%\nHeadShoot :2%\n");
  item.LvItem = 3;
  item.stats.Resistance = 2;
  EXPECT_EQ(merchant::StatsText(item), "Damage : 60\nCritRate :6%\nResistance :6\nHeadShoot :4%\n");
  EXPECT_EQ(merchant::StatsText(DataItem{}), "");
}

struct Merchant : StationFixture {
  void Boot() {
    StationFixture::Boot(
        [](engine::World& w, engine::GameObject& st, engine::GameObject& p) {
          AddBackpack(w, 12);
          grimward::BuildMerchantStation(w, st, p);
        },
        &GameControl::PanelNPCMerchant);
  }
  NPCMerchant& m() { return *NPCMerchant::Instance(); }
  BackpackControl& bp() { return *BackpackControl::Instance(); }
  void Give(int gems, int souls) {
    store.SetInt(KeySave::Gem, gems);
    store.SetInt(KeySave::numSoul, souls);
    store.Save();
    // The control holds its own gem count, so it has to read the new one from the store.
    gc().GetGem();
  }
  // Opens the panel and the confirmation of item id, as a player's taps do.
  void Choose(int id) {
    // The panel is shown first so that the list is filled before it is indexed. A failed ASSERT
    // leaves only this helper; the calling test runs on.
    m().ShowNPC();
    ASSERT_TRUE(m().ListItem.at(static_cast<std::size_t>(id))->btItem->Click());
  }
};

TEST_F(Merchant, OffersEveryItemOnceInIdOrderAt150GemsAndIsOpenFromTheStart) {
  Boot();
  EXPECT_TRUE(m().isUnlock);
  m().ShowNPC();
  EXPECT_TRUE(panel->activeSelf());
  ASSERT_EQ(m().ListItem.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    const UIItemMerchant& cell = *m().ListItem[static_cast<std::size_t>(i)];
    EXPECT_EQ(cell.idItem, i);
    EXPECT_EQ(cell.Gem, 150);
    EXPECT_EQ(cell.LevelItem, 1);
    EXPECT_EQ(cell.txtGem->text, "150");
    EXPECT_EQ(cell.imItem->sprite, "icon_item" + std::to_string(i));
  }
  gc().HideNPCMerchant();
  m().ShowNPC();
  EXPECT_EQ(m().ListItem.size(), 12u) << "cells are made once";
  EXPECT_EQ(m().txtNumSoul->text, "0");
}

TEST_F(Merchant, TheConfirmationNamesThePieceItsPriceAndItsStats) {
  Boot();
  Choose(4);
  EXPECT_TRUE(m().pnConfirm->activeSelf());
  EXPECT_EQ(m().txtNameItem->text, "Item 4");
  EXPECT_EQ(m().txtGemBuy->text, "150");
  EXPECT_EQ(m().imItem->sprite, "icon_item4");
  EXPECT_EQ(m().txtInforItem->text, "Damage : 9\n");
  m().btCloseConfirm->Click();
  EXPECT_FALSE(m().pnConfirm->activeSelf());
}

TEST_F(Merchant, PurchasesAreRefusedWithoutASoulOrWith149Gems) {
  struct Case {
    int gems, souls;
  };
  for (Case c : {Case{5000, 0}, Case{149, 3}, Case{0, 0}}) {
    SCOPED_TRACE(c.gems);
    // Each pass boots again on an emptied store, so no balance or piece carries over.
    store.DeleteAll();
    Boot();
    Give(c.gems, c.souls);
    Choose(2);
    // Counted after the setup, whose own save would otherwise hide or fake one made by a refusal.
    const std::size_t saves = store.saves.size();
    EXPECT_FALSE(m().ClickBuyItem());
    m().btBuyItem->Click();
    EXPECT_TRUE(m().pnConfirm->activeSelf()) << "the confirmation stays";
    EXPECT_EQ(gc().Gem, c.gems);
    EXPECT_EQ(Int(KeySave::numSoul), c.souls);
    EXPECT_TRUE(bp().ListDataItemBuy.empty());
    EXPECT_EQ(store.saves.size(), saves);
  }
}

TEST_F(Merchant, ExactlyOneSoulAnd150GemsBuyOnePieceAndLeaveNothingInOneSave) {
  Boot();
  Give(150, 1);
  Choose(7);
  const std::size_t saves = store.saves.size();
  ASSERT_TRUE(m().btBuyItem->Click());
  EXPECT_EQ(gc().Gem, 0);
  EXPECT_EQ(Int(KeySave::numSoul), 0);
  ASSERT_EQ(bp().ListDataItemBuy.size(), 1u);
  EXPECT_EQ(bp().ListDataItemBuy[0].idItem, 7);
  EXPECT_EQ(bp().ListDataItemBuy[0].LvItem, 1);
  EXPECT_FALSE(m().pnConfirm->activeSelf());
  EXPECT_EQ(m().txtNumSoul->text, "0");
  // Gems, soul and piece go out together, so a stop between saves cannot leave a player who paid
  // without the piece.
  EXPECT_EQ(store.saves.size(), saves + 1);
  EXPECT_EQ(store.Durable(KeySave::Gem), "0");
  EXPECT_EQ(store.Durable(KeySave::numSoul), "0");
  EXPECT_NE(store.Durable(KeySave::DataItemBuy).find("\"idItem\":7"), std::string::npos);
}

TEST_F(Merchant, SoulsPaidWhileThePanelIsOpenAreSpendableAtOnceTwoAPurchase) {
  Boot();
  Give(1000, 0);
  Choose(1);
  EXPECT_FALSE(m().ClickBuyItem());
  m().ChangeSoul(2);  // what a boss kill pays
  EXPECT_EQ(m().txtNumSoul->text, "2");
  EXPECT_EQ(store.Durable(KeySave::numSoul), "2");
  // The refusal left the confirmation open, so the same piece can be bought without choosing it
  // again.
  EXPECT_TRUE(m().ClickBuyItem());
  Choose(1);
  EXPECT_TRUE(m().ClickBuyItem());
  Choose(1);
  // Two purchases used both souls; the 700 gems left (1000 - 2 * 150) do not help.
  EXPECT_FALSE(m().ClickBuyItem());
  EXPECT_EQ(bp().ListDataItemBuy.size(), 2u);
  EXPECT_EQ(gc().Gem, 700);
  // A boss kill reported straight to the store is seen at the next try too.
  store.SetInt(KeySave::numSoul, 1);
  EXPECT_TRUE(m().ClickBuyItem());
}

}  // namespace
