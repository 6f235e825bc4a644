// The master's upgrades on the home scene: a new player's records, the hero's first stats with
// the saved levels in them, the rows' texts, prices and buttons, a purchase (one save with the
// charge and the level, the mission counted), the cap, and tampered saves that still start.
#include <gtest/gtest.h>

#include <algorithm>

#include "HomeFixture.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/KeySave.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/progression/NPCControl.h"
#include "game/state/GameControl.h"

namespace {

constexpr const char* kRows = "Canvas/PanelNPC1/List/Content/Row";

// Reads the upgrades at three places that must agree: the panel's rows, the hero's stats and the
// JSON in the store.
struct Master : HomeFixture {
  NPCControl& npc() { return *NPCControl::Instance(); }
  std::string Row(int i, const char* child) { return kRows + std::to_string(i) + "/" + child; }
  bool Shows(const std::string& path) { return Obj(path).activeInHierarchy(); }
  // Shows the panel and runs one frame before the rows are read or clicked.
  void Open() {
    GameControl::Instance()->ShowNPC1();
    Step();
  }
  // Progress of the first daily mission of this kind, or -1 if the list has none.
  int Mission(typeMission t) {
    for (const DailyMission& m : MissionsLoginControl::Instance()->ListDailyMissions)
      if (m.typeMissions == t) return m.numProcess;
    return -1;
  }
  // Parses the stored text again instead of asking NPCControl, so a level raised only in memory
  // does not pass. Text that cannot be parsed fails the test with the parser's error.
  std::vector<InforNPC1> Saved() {
    std::vector<InforNPC1> list;
    std::string error;
    EXPECT_TRUE(JsonHelper::TryFromJson(store.GetString(KeySave::DataNPC1, "null"), list, error))
        << error;
    return list;
  }
};

TEST_F(Master, ANewPlayerGetsOneRecordPerLineAndTheHeroStartsWithTheBonus) {
  Boot();
  std::vector<InforNPC1> saved = Saved();
  ASSERT_EQ(saved.size(), 8u);
  for (std::size_t i = 0; i < saved.size(); ++i) {
    // A record's id is its line's index, which is why tests below can edit saved[3] and look at
    // row 3.
    EXPECT_EQ(saved[i].IdItem, static_cast<int>(i));
    EXPECT_EQ(saved[i].Level, npc().ListItemNPC[i].LevelDefault);
    EXPECT_EQ(saved[i].typeItem, npc().ListItemNPC[i].typeItem);
  }
  // Crits are 200 % at the master's defaults: no longer 0.
  EXPECT_EQ(PlayerControl::Instance()->dataPlayer.CritDamage, 200);
}

TEST_F(Master, TheHerosFirstFrameAlreadyHasTheSavedLevels) {
  Boot();
  // A copy, not a reference: Reload starts the scene again, and the old hero's stats must survive
  // for the comparison.
  const InforPlayer plain = PlayerControl::Instance()->dataPlayer;
  std::vector<InforNPC1> saved = Saved();
  saved[0].Level = 3;  // Damage +10 a level
  saved[3].Level = 2;  // CritDamage +10 % a level
  store.SetString(KeySave::DataNPC1, JsonHelper::ToJson(saved));
  store.Save();
  Reload();
  const InforPlayer& now = PlayerControl::Instance()->dataPlayer;
  // Three levels of 10 add 30 to Damage; CritDamage is its base of 200 plus two levels of 10.
  EXPECT_EQ(now.Damage, plain.Damage + 30);
  EXPECT_EQ(now.CritDamage, 220);
  // The maximum must be taken after the bonus is in, or the hero would start with health and
  // maximum apart.
  EXPECT_EQ(PlayerControl::Instance()->MaxHealth, now.Health);
}

TEST_F(Master, RowsShowTheLinesTextPriceAndOneButton) {
  // Set before Boot so the game loads it. It is exactly the first price of the Damage line, while
  // no gems are given.
  store.SetInt(KeySave::Gold, 100);
  Boot();
  Open();
  EXPECT_EQ(Text(Row(0, "txtLevel")), "Level 0");
  EXPECT_EQ(Text(Row(0, "txtInforItem")), npc().ListItemNPC[0].InforItem + " from 0 to 10");
  EXPECT_EQ(Text(Row(0, "Price/txtCoinUpgrade")), "100");
  EXPECT_EQ(Get<engine::Image>(Row(0, "Price/imCoin")).sprite, "icon_gold");
  EXPECT_EQ(Text(Row(3, "txtInforItem")), npc().ListItemNPC[3].InforItem + " from 200% to 210%");
  EXPECT_EQ(Get<engine::Image>(Row(3, "Price/imCoin")).sprite, "icon_gem");
  // 100 gold buys the Damage line's first level, not the gem lines.
  EXPECT_TRUE(Shows(Row(0, "btUpgrade")));
  EXPECT_FALSE(Shows(Row(0, "btnoMoney")));
  EXPECT_FALSE(Shows(Row(3, "btUpgrade")));
  EXPECT_TRUE(Shows(Row(3, "btnoMoney")));
}

TEST_F(Master, APurchaseChargesAndRaisesTheLevelInOneSaveAndCountsTheMission) {
  store.SetInt(KeySave::Gold, 300);  // level 0 costs 100, level 1 costs 200
  store.SetInt(KeySave::Gem, 7);
  Boot();
  Open();
  const int damage = PlayerControl::Instance()->dataPlayer.Damage;
  const int mission = Mission(typeMission::UpgradeMaster);
  // Drops the saves made while starting and opening the panel, so that front() below is the first
  // one the click causes.
  store.saves.clear();
  Click(Row(0, "btUpgrade"));
  // The first save after the click holds both the charge and the level.
  ASSERT_FALSE(store.saves.empty());
  EXPECT_EQ(std::get<std::int32_t>(store.saves.front().at(KeySave::Gold)), 200);
  EXPECT_NE(std::get<std::string>(store.saves.front().at(KeySave::DataNPC1)).find("\"Level\":1"),
            std::string::npos);
  EXPECT_EQ(Saved()[0].Level, 1);
  EXPECT_EQ(store.GetInt(KeySave::Gem), 7) << "a gold line leaves gems alone";
  EXPECT_EQ(PlayerControl::Instance()->dataPlayer.Damage, damage + 10);
  EXPECT_EQ(Mission(typeMission::UpgradeMaster), mission + 1);
  EXPECT_EQ(Text(Row(0, "Price/txtCoinUpgrade")), "200");
  // Exactly the price in hand buys; one short shows the no-money button alone and refuses.
  Click(Row(0, "btUpgrade"));
  // The second level costs 200, all that was left, so a balance equal to the price is enough.
  EXPECT_EQ(store.GetInt(KeySave::Gold), 0);
  EXPECT_EQ(Saved()[0].Level, 2);
  EXPECT_FALSE(Shows(Row(0, "btUpgrade")));
  EXPECT_TRUE(Shows(Row(0, "btnoMoney")));
  // The button is hidden now, so the handler is called directly: the refusal must come from the
  // purchase itself and not just from the missing button.
  Get<UIUpgradeNPC>(std::string(kRows) + "0").ClickUpgrade();
  EXPECT_EQ(Saved()[0].Level, 2);
  // A gem line spends gems only (CritDamage: 5 gems at level 0).
  store.SetInt(KeySave::Gold, 1000);
  GameControl::Instance()->GetGold();
  Open();
  Click(Row(3, "btUpgrade"));
  EXPECT_EQ(store.GetInt(KeySave::Gem), 2);
  EXPECT_EQ(store.GetInt(KeySave::Gold), 1000);
}

TEST_F(Master, TheLastLevelHidesThePriceAndBothButtonsButKeepsTheText) {
  Boot();
  std::vector<InforNPC1> saved = Saved();
  // One level below the cap, with gems far above the price, so a single click reaches the last
  // level.
  saved[7].Level = saved[7].MaxLevel - 1;
  store.SetString(KeySave::DataNPC1, JsonHelper::ToJson(saved));
  store.SetInt(KeySave::Gem, 1'000'000);
  store.Save();
  Reload();
  Open();
  Click(Row(7, "btUpgrade"));
  EXPECT_EQ(Saved()[7].Level, saved[7].MaxLevel);
  EXPECT_FALSE(Shows(Row(7, "Price")));
  EXPECT_FALSE(Shows(Row(7, "btUpgrade")));
  EXPECT_FALSE(Shows(Row(7, "btnoMoney")));
  const int max = saved[7].MaxLevel;
  // The text still names the step after the cap, though that level cannot be bought.
  EXPECT_EQ(Text(Row(7, "txtInforItem")), npc().ListItemNPC[7].InforItem + " from " +
                                              std::to_string(max) + " to " +
                                              std::to_string(max + 1));
  const int gems = store.GetInt(KeySave::Gem);
  // Called past the hidden button, as above: at the cap it must take no gems even though plenty
  // are left.
  Get<UIUpgradeNPC>(std::string(kRows) + "7").ClickUpgrade();
  EXPECT_EQ(store.GetInt(KeySave::Gem), gems);
}

TEST_F(Master, OpeningThePanelRereadsTheBalance) {
  Boot();
  Open();
  EXPECT_TRUE(Shows(Row(0, "btnoMoney")));
  GameControl::Instance()->HideNPC1();
  // The balance changes while the panel is closed, so its rows are right only if opening works
  // them out again.
  GameControl::Instance()->ChangeGold(5000);  // kills or another station
  Open();
  EXPECT_TRUE(Shows(Row(0, "btUpgrade")));
  EXPECT_FALSE(Shows(Row(0, "btnoMoney")));
}

TEST_F(Master, TamperedSavesStartTheGameWithTheDamagedTextKeptAside) {
  const std::string good =
      R"({"IdItem":0,"Level":4,"vlIncrease":10,"MaxLevel":100,"CoinUpgrade":100,"typeUpgrade":0,"typeItem":0})";
  struct Case {
    const char* name;
    std::string text;
    int damageLevel;  // line 0's level after the load
  };
  std::string many = R"({"Items":[)" + good;
  // Makes 31 copies of the same record for a master of 8 lines; the load must come back to 8
  // records with level 4 kept.
  for (int i = 0; i < 30; ++i) many += "," + good;
  many += "]}";
  // Text that cannot be read as records falls back to level 0. Readable records are mended: -50
  // becomes 0, 2147483647 becomes the MaxLevel of 100, an id of 99 is dropped while its neighbour
  // stays, and a record with stat 42 loses its level.
  const Case cases[] = {
      {"broken json", R"({"Items":[{"IdItem":0,)", 0},
      {"wrong types", R"({"Items":[{"IdItem":"zero","Level":true}]})", 0},
      {"not a list", R"({"Items":7})", 0},
      {"unknown ids",
       R"({"Items":[{"IdItem":99,"Level":5,"vlIncrease":10,"MaxLevel":100,"CoinUpgrade":100,"typeUpgrade":0,"typeItem":0},)" +
           good + "]}",
       4},
      {"negative level",
       R"({"Items":[{"IdItem":0,"Level":-50,"vlIncrease":10,"MaxLevel":100,"CoinUpgrade":100,"typeUpgrade":0,"typeItem":0}]})",
       0},
      {"huge level",
       R"({"Items":[{"IdItem":0,"Level":2147483647,"vlIncrease":10,"MaxLevel":100,"CoinUpgrade":100,"typeUpgrade":0,"typeItem":0}]})",
       100},
      {"unknown stat",
       R"({"Items":[{"IdItem":0,"Level":4,"vlIncrease":10,"MaxLevel":100,"CoinUpgrade":100,"typeUpgrade":0,"typeItem":42}]})",
       0},
      {"too many records", many, 4},
  };
  for (const Case& c : cases) {
    // Clears the previous case, including its kept-aside text, so the .corrupt check below can
    // only pass on this case's own.
    store.DeleteAll();
    store.SetString(KeySave::DataNPC1, c.text);
    Boot();
    ASSERT_NE(NPCControl::Instance(), nullptr) << c.name;
    std::vector<InforNPC1> saved = Saved();
    // Whatever came in, the store holds one record per line again after the load.
    ASSERT_EQ(saved.size(), 8u) << c.name;
    EXPECT_EQ(saved[0].Level, c.damageLevel) << c.name;
    EXPECT_EQ(npc().npcDatas.size(), 8u) << c.name;
    // The damaged text is kept unchanged under the same key with .corrupt added, so mending a save
    // does not lose the original.
    EXPECT_EQ(store.GetString(std::string(KeySave::DataNPC1) + ".corrupt", ""), c.text) << c.name;
    const InforPlayer bonus = npc().GetDataNPC();
    // The stats follow the mended level, not the saved one: the huge level gives 100 × 10 = 1000.
    // No case raises the CritDamage line, so it stays at its base of 200.
    EXPECT_EQ(bonus.Damage, c.damageLevel * 10) << c.name;
    EXPECT_EQ(bonus.CritDamage, 200) << c.name;
  }
}

}  // namespace
