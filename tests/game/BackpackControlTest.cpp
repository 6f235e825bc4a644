// The backpack in the home scene: loading and first start, new pieces, the equipment bonus on
// the hero, equipping, selling and merging through its calls, each written through with one
// save, and tampered saves that still start the game.

#include <gtest/gtest.h>

#include <limits>

#include "HomeFixture.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/BackpackControl.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"

namespace {

// A small item list in place of the full one.
std::vector<DataItem> TestItems() {
  auto item = [](const char* name, typeItem type, const char* gun, HeroStats s) {
    DataItem d;
    d.NameItem = name;
    d.type = type;
    d.other = gun;
    d.stats = s;
    d.imItem = std::string("icon_") + name;
    return d;
  };
  HeroStats pistol, coil, cloak, ringA, ringB;
  pistol.Damage = 20;
  coil.Damage = 30;
  coil.CritRate = 1;
  cloak.Health = 120;
  cloak.Dodge = 1;
  ringA.Resistance = 3;
  ringB.CritRate = 2;
  ringB.CritDamage = 15;
  return {item("pistol", typeItem::Gun, "Hand", pistol),
          item("coil", typeItem::Gun, "Electric", coil), item("cloak", typeItem::Skin, "", cloak),
          item("ringA", typeItem::Ring, "", ringA), item("ringB", typeItem::Ring, "", ringB)};
}

std::vector<ReadDataItem> Saved(const SnapshotStore& store, const char* key) {
  std::vector<ReadDataItem> list;
  std::string error;
  EXPECT_TRUE(saved::ListForm<ReadDataItem>::Decode(store.Durable(key), list, error))
      << key << ": " << error;
  return list;
}

struct Backpack : HomeFixture {
  BackpackControl& bp() { return *BackpackControl::Instance(); }
  PlayerControl& hero() { return *PlayerControl::Instance(); }
  // Boots with the test items.
  void BootSmall() {
    Build();
    bp().dataDefault = TestItems();
    Step();
  }
  // The serial of the last backpack piece of item id (0 when none).
  std::uint64_t Piece(int id, int lv = 1) {
    std::uint64_t found = 0;
    for (const ReadDataItem& p : bp().ListDataItemBuy)
      if (p.idItem == id && p.LvItem == lv) found = p.serial;
    return found;
  }
  int Mission(typeMission t) {
    for (const auto& m : MissionsLoginControl::Instance()->ListDailyMissions)
      if (m.typeMissions == t) return m.numProcess;
    return -1;
  }
  // Opens the stats panel of a backpack piece, as a cell click does.
  void Choose(std::uint64_t serial) {
    int at = backpack::Find(bp().ListDataItemBuy, serial);
    ASSERT_GE(at, 0);
    bp().ShowInforEquipmentBuy(bp().ListDataItemBuy[static_cast<std::size_t>(at)], "n", "i");
  }
};

TEST_F(Backpack, ANewPlayerHasAnEmptyBackpackAndTheFirstItemEquipped) {
  BootSmall();
  EXPECT_TRUE(bp().ListDataItemBuy.empty());
  EXPECT_EQ(store.Durable(KeySave::DataItemBuy), "{\"Items\":[]}");
  ASSERT_EQ(bp().ListDataItemUsed.size(), 1u);
  EXPECT_EQ(bp().ListDataItemUsed[0], backpack::NewPiece(TestItems()[0], 0, 1));
  EXPECT_EQ(store.Durable(KeySave::DataItemUsed),
            "{\"Items\":[{\"idItem\":0,\"LvItem\":1,\"Damage\":20,\"Health\":0,\"CritDamage\":0,"
            "\"CritRate\":0,\"Dodge\":0,\"HealthRecovery\":0,\"Resistance\":0,\"HeadShoot\":0,"
            "\"typeIT\":0}]}");
  // The hero's first frame already counts the equipped piece and holds its gun.
  EXPECT_EQ(hero().inforFromBackpack.Damage, 20);
  ASSERT_NE(hero().GUn.get(), nullptr);
  EXPECT_EQ(EnumName(hero().GUn->_typeGun), "Hand");
}

TEST_F(Backpack, BuyItemAddsASavedPieceCountsTheMissionAndRefusesUnknownItems) {
  BootSmall();
  std::size_t saves = store.saves.size();
  int missions = Mission(typeMission::GetEquipment);
  ASSERT_TRUE(bp().BuyItem(3, 2));
  std::vector<ReadDataItem> saved = Saved(store, KeySave::DataItemBuy);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], backpack::NewPiece(TestItems()[3], 3, 2));
  EXPECT_EQ(Mission(typeMission::GetEquipment), missions + 1);
  EXPECT_GE(store.saves.size(), saves + 1);
  for (auto [id, lv] : {std::pair{5, 1}, {-1, 1}, {0, 0}}) {
    EXPECT_FALSE(bp().BuyItem(id, lv)) << id << " " << lv;
  }
  EXPECT_EQ(bp().ListDataItemBuy.size(), 1u);
  EXPECT_EQ(Mission(typeMission::GetEquipment), missions + 1);
}

// A boss's drops and a later piece in the same scene all stay: the drops go through the
// backpack's own list, not behind it.
TEST_F(Backpack, BossDropsAndALaterPieceInTheSameSceneAllStay) {
  Boot();
  for (int i = 0; i < 3; ++i) bp().BonuesEquipment({0, 0, 10});
  bp().BuyItem(2, 1);
  EXPECT_EQ(Saved(store, KeySave::DataItemBuy).size(), 4u);
  Reload();
  EXPECT_EQ(bp().ListDataItemBuy.size(), 4u);
}

TEST_F(Backpack, EquippingSwapsTheSlotRaisesTheHeroAndSavesOnce) {
  BootSmall();
  bp().BuyItem(1, 2);
  int damage = hero().dataPlayer.Damage;
  std::size_t saves = store.saves.size();
  Choose(Piece(1, 2));
  bp().ClickUsedItem();
  EXPECT_EQ(store.saves.size(), saves + 1);
  // Coil at level 2 (60) replaces the pistol (20); the pistol is back in the backpack.
  EXPECT_EQ(hero().dataPlayer.Damage, damage + 40);
  EXPECT_EQ(EnumName(hero().GUn->_typeGun), "Electric");
  std::vector<ReadDataItem> used = Saved(store, KeySave::DataItemUsed);
  std::vector<ReadDataItem> buy = Saved(store, KeySave::DataItemBuy);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0].idItem, 1);
  ASSERT_EQ(buy.size(), 1u);
  EXPECT_EQ(buy[0].idItem, 0);
  EXPECT_FALSE(Obj("Canvas/PanelEquipment").activeSelf());
}

TEST_F(Backpack, UnequippingTheGunGivesTheHeroItsVisibleDefaultGun) {
  BootSmall();
  bp().BuyItem(1, 1);
  Choose(Piece(1));
  bp().ClickUsedItem();
  ASSERT_NE(hero().GUn.get(), hero().GunDefault.get());
  bp().ShowInforEquipmentUsed(bp().ListDataItemUsed[0], "i");
  bp().RemoveItem();
  EXPECT_TRUE(bp().ListDataItemUsed.empty());
  EXPECT_EQ(bp().ListDataItemBuy.size(), 2u);
  EXPECT_EQ(hero().GUn.get(), hero().GunDefault.get());
  EXPECT_TRUE(hero().GunDefault->gameObject().activeSelf());
  EXPECT_EQ(hero().inforFromBackpack, InforPlayer{});
  EXPECT_TRUE(Saved(store, KeySave::DataItemUsed).empty());
}

TEST_F(Backpack, SellingCreditsThePriceOnlyForAPieceThatLeftTheBackpack) {
  BootSmall();
  bp().BuyItem(3, 2);
  bp().BuyItem(4, 1);
  int gems = GameControl::Instance()->Gem;
  Choose(Piece(3, 2));
  bp().ShowPnConfirmDestroy();
  EXPECT_EQ(bp().txtGemSell.get() ? bp().txtGemSell->text : backpack::SellText(80),
            backpack::SellText(80));
  std::size_t saves = store.saves.size();
  bp().DestroyItem();
  EXPECT_EQ(GameControl::Instance()->Gem, gems + 80);
  EXPECT_EQ(store.saves.size(), saves + 1);
  EXPECT_EQ(store.Durable(KeySave::Gem), std::to_string(gems + 80));
  EXPECT_EQ(Saved(store, KeySave::DataItemBuy).size(), 1u);
  // The confirmation of a piece that was equipped meanwhile pays nothing.
  Choose(Piece(4));
  bp().ShowPnConfirmDestroy();
  bp().UsedItem(Piece(4));
  bp().DestroyItem();
  EXPECT_EQ(GameControl::Instance()->Gem, gems + 80);
  EXPECT_EQ(bp().ListDataItemUsed.size(), 2u);
  EXPECT_EQ(bp().itemClick, 0u);
}

// A piece merged away while its stats panel was open cannot be equipped as well.
TEST_F(Backpack, APieceMergedAwayIsNotEquippedFromItsOpenPanel) {
  BootSmall();
  for (int i = 0; i < 3; ++i) bp().BuyItem(4, 1);
  Choose(bp().ListDataItemBuy[2].serial);
  bp().ClickFastMerge();
  ASSERT_EQ(bp().ListDataItemBuy.size(), 1u);
  EXPECT_EQ(bp().ListDataItemBuy[0].LvItem, 2);
  bp().ClickUsedItem();
  EXPECT_EQ(bp().ListDataItemBuy.size() + bp().ListDataItemUsed.size(), 2u);
  for (const ReadDataItem& p : bp().ListDataItemUsed) EXPECT_NE(p.idItem, 4);
}

TEST_F(Backpack, FastMergeSavesTheMergedBackpack) {
  BootSmall();
  for (int i = 0; i < 9; ++i) bp().BuyItem(2, 1);
  bp().BuyItem(3, 1);
  std::size_t saves = store.saves.size();
  bp().ClickFastMerge();
  EXPECT_EQ(store.saves.size(), saves + 1);
  std::vector<ReadDataItem> saved = Saved(store, KeySave::DataItemBuy);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0], backpack::NewPiece(TestItems()[2], 2, 3));
  EXPECT_EQ(saved[1].idItem, 3);
  bp().ClickFastMerge();
  EXPECT_EQ(store.saves.size(), saves + 1);  // nothing to merge, nothing saved
}

// Through the panel's own buttons, as a player taps them.
TEST_F(Backpack, ThePanelsButtonsEquipSellAndMergeAndTheMergeStripBlocksCellClicks) {
  BootSmall();
  bp().BuyItem(4, 1);
  for (int i = 0; i < 3; ++i) bp().BuyItem(2, 1);
  Click("Canvas/PanelButtonMenu/Equipment");
  const std::string p = "Canvas/PanelEquipment/";
  Click(p + "btMerge");
  Click(p + "Backpack/Content/Cell0");
  EXPECT_FALSE(Obj(p + "PanelInforEquipment").activeSelf());             // ignored while merging
  EXPECT_TRUE(Obj(p + "Backpack/Content/Cell1/imNotify").activeSelf());  // three cloaks
  EXPECT_FALSE(Obj(p + "Backpack/Content/Cell0/imNotify").activeSelf());
  Click(p + "PanelMerge/btFastMerge");
  Click(p + "PanelMerge/btBackFastMerge");
  ASSERT_EQ(bp().ListDataItemBuy.size(), 2u);
  EXPECT_EQ(Text(p + "Backpack/Content/Cell0/txtLevel"), "2");  // the merged cloak first
  Click(p + "Backpack/Content/Cell0");
  EXPECT_EQ(Text(p + "PanelInforEquipment/txtNameInforEquipment"), "cloak");
  EXPECT_EQ(Text(p + "PanelInforEquipment/txtLvIFEquipment"), "Lv 2");
  EXPECT_EQ(Text(p + "PanelInforEquipment/ParentPropertiesE/Row1/txtInfor"), "Health : 240");
  EXPECT_EQ(Text(p + "PanelInforEquipment/ParentPropertiesE/Row4/txtInfor"), "Dodge :3");
  EXPECT_FALSE(Obj(p + "PanelInforEquipment/ParentPropertiesE/Row0").activeSelf());
  Click(p + "PanelInforEquipment/PnbtInforEquipment/btUsedEquipment");
  EXPECT_TRUE(Obj(p + "SlotSkin/Piece").activeSelf());
  EXPECT_EQ(Text(p + "SlotSkin/Piece/txtLv"), "2");
  // The ring that is left: sold through the question.
  Click(p + "Backpack/Content/Cell0");
  Click(p + "PanelInforEquipment/PnbtInforEquipment/btSellEquipment");
  EXPECT_EQ(Text(p + "PanelConfirmDestroy/txtGemSell"), backpack::SellText(40));
  int gems = GameControl::Instance()->Gem;
  Click(p + "PanelConfirmDestroy/btOkSellEquipment");
  EXPECT_EQ(GameControl::Instance()->Gem, gems + 40);
  EXPECT_TRUE(bp().ListDataItemBuy.empty());
  EXPECT_FALSE(Obj(p + "Backpack/Content/Cell0").activeSelf());
  EXPECT_FALSE(Obj(p + "PanelConfirmDestroy").activeSelf());
}

TEST_F(Backpack, TheNewcomerButtonShowsAfterTheTutorialWhileTheFourthHeroIsLocked) {
  store.DeleteKey(KeySave::Tutorial);  // a new player
  Boot();
  engine::GameObject& button = Obj("Canvas/PanelButtonMenu/btNewbie");
  EXPECT_FALSE(button.activeSelf());  // the tutorial is not done
  store.SetInt(KeySave::Tutorial, 5);
  ASSERT_GE(hero().ListDataHeroes.size(), 4u);
  hero().ListDataHeroes[3].isUnlock = false;
  bp().CHeckIAPNewBie();
  EXPECT_TRUE(button.activeSelf());
  hero().ListDataHeroes[3].isUnlock = true;
  bp().CHeckIAPNewBie();
  EXPECT_FALSE(button.activeSelf());
  hero().ListDataHeroes.resize(3);
  bp().CHeckIAPNewBie();
  EXPECT_FALSE(button.activeSelf());
}

// Saves a player could have tampered with still start the game; records the items cannot use
// are dropped with the text kept aside, and a text that does not decode is rebuilt.
TEST_F(Backpack, TamperedSavesStartTheGameEveryTime) {
  const std::string piece =
      "{\"idItem\":0,\"LvItem\":1,\"Damage\":20,\"Health\":0,"
      "\"CritDamage\":0,\"CritRate\":0,\"Dodge\":0,\"HealthRecovery\":0,"
      "\"Resistance\":0,\"HeadShoot\":0,\"typeIT\":0}";
  auto with = [&](const std::string& from, const std::string& to) {
    std::string p = piece;
    p.replace(p.find(from), from.size(), to);
    return p;
  };
  std::string many = "{\"Items\":[" + piece;
  for (int i = 0; i < 40; ++i) many += "," + piece;
  many += "]}";
  struct Case {
    const char* what;
    std::string text;
    std::size_t buy;  // pieces kept in the backpack
    bool aside;       // the text was copied aside
  };
  const Case cases[] = {
      {"unknown id", "{\"Items\":[" + with("\"idItem\":0", "\"idItem\":77") + "," + piece + "]}", 1,
       true},
      {"negative level", "{\"Items\":[" + with("\"LvItem\":1", "\"LvItem\":-3") + "]}", 0, true},
      {"huge level", "{\"Items\":[" + with("\"LvItem\":1", "\"LvItem\":2147483647") + "]}", 1,
       false},
      {"wrong type", "{\"Items\":[" + with("\"LvItem\":1", "\"LvItem\":\"1\"") + "]}", 0, true},
      {"many records", many, 41, false},
      {"broken JSON", "{\"Items\":[{\"idItem\":", 0, true},
      {"not a list", "[1,2,3]", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.DeleteAll();
    store.SetString(KeySave::DataItemBuy, c.text);
    store.SetString(KeySave::DataItemUsed, c.text);
    world.reset();
    Boot();
    EXPECT_EQ(bp().ListDataItemBuy.size(), c.buy);
    EXPECT_LE(bp().ListDataItemUsed.size(), 1u);  // one gun slot
    std::string aside = std::string(KeySave::DataItemBuy) + ".corrupt";
    EXPECT_EQ(store.GetString(aside, "") == c.text, c.aside);
    EXPECT_EQ(Saved(store, KeySave::DataItemBuy).size(), c.buy);
    // The game goes on: a new piece, a sale and a merge work on what was kept.
    EXPECT_TRUE(bp().BuyItem(0, 1));
    bp().ClickFastMerge();
    Step(5);
  }
}

}  // namespace
