// The heroes panel on the home scene: portraits per hero with the played one highlighted, the
// chosen hero's texts and buttons, buy and upgrade at exactly the price, select only an owned
// hero (one selected, saved at once), and tampered rosters that still start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/KeySave.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/HeroesRules.h"
#include "game/progression/PanelHeroes.h"
#include "game/state/GameControl.h"

namespace {

// Drives the heroes panel inside a headless home scene and compares three views of each action:
// the widgets drawn, the live roster held by PlayerControl, and what the store ends up with. Boot
// has to come first, because it creates the world that path lookups go through; Open then shows
// the panel, and Pick chooses the hero that later buy, upgrade and select clicks act on. Gems sets
// an exact balance, so a test can sit right at a price or one gem below it. The roster tests go
// the other way: they write a save first, then boot and look at the roster that comes out.
struct Heroes : HomeFixture {
  PanelHeroes& panel() { return Get<PanelHeroes>("Canvas/PanelHeroes"); }
  PlayerControl& hero() { return *PlayerControl::Instance(); }
  bool Shows(const std::string& child) { return Obj("Canvas/PanelHeroes/" + child).activeSelf(); }
  void Open() {
    GameControl::Instance()->ShowPanelHeroes();
    Step();
  }
  void Pick(int i) { Click("Canvas/PanelHeroes/HeroList/ParentItem/Hero" + std::to_string(i)); }
  // The balance is written straight to the store, so GetGem has to follow; otherwise GameControl
  // could go on with an earlier number.
  void Gems(int n) {
    store.SetInt(KeySave::Gem, n);
    GameControl::Instance()->GetGem();
  }
  // The same gemUnlock figure is used below as the cost of buying the hero and of each level.
  int Price(int i) { return hero().ListHeroes[static_cast<std::size_t>(i)]->gemUnlock; }
};

// Each portrait is drawn from its own hero's model: no two are the same picture.
TEST_F(Heroes, EachPortraitShowsItsOwnHero) {
  Boot();
  Open();
  std::vector<std::string> looks;
  for (const auto& ref : panel().ListItemHeroes) {
    engine::Transform* figure = ref->imHeroes->transform().Find("Figure");
    ASSERT_NE(figure, nullptr) << ref->gameObject().name;
    std::string look;
    // Builds a signature from the colour and size of each part, in child order: a pure red part of
    // 10 by 20 adds "255,0,0@10x20;". Positions are left out, so two figures that differ only in
    // where their parts sit count as the same picture.
    for (int k = 0; k < figure->childCount(); ++k) {
      const engine::Transform& part = figure->GetChild(k);
      const engine::Color c = part.gameObject().GetComponent<engine::Image>()->color;
      look += std::to_string(static_cast<int>(c.r * 255)) + "," +
              std::to_string(static_cast<int>(c.g * 255)) + "," +
              std::to_string(static_cast<int>(c.b * 255)) + "@" +
              std::to_string(static_cast<int>(part.rect->size.x)) + "x" +
              std::to_string(static_cast<int>(part.rect->size.y)) + ";";
    }
    // Compares with the earlier portraits only; the new look is added afterwards, or it would be
    // compared with itself.
    for (const std::string& other : looks) EXPECT_NE(look, other) << ref->gameObject().name;
    looks.push_back(look);
  }
  // With fewer than two portraits the comparison above would never run and the test would prove
  // nothing.
  EXPECT_GE(looks.size(), 2u);
}

TEST_F(Heroes, ANewPlayerSeesEveryPortraitAndTheWardenChosen) {
  Boot();
  Open();
  // Must stop the test on a mismatch, since the loop uses one index for both the portraits and the
  // Hero objects.
  ASSERT_EQ(panel().ListItemHeroes.size(), hero().ListHeroes.size());
  for (std::size_t i = 0; i < panel().ListItemHeroes.size(); ++i) {
    EXPECT_EQ(
        Obj("Canvas/PanelHeroes/HeroList/ParentItem/Hero" + std::to_string(i) + "/imFrameChoice")
            .activeSelf(),
        i == 0);
    EXPECT_FALSE(panel().ListItemHeroes[i]->imHeroes->sprite.empty());
  }
  EXPECT_EQ(Text("Canvas/PanelHeroes/txtName"), hero().ListHeroes[0]->NameHeroes);
  EXPECT_EQ(Text("Canvas/PanelHeroes/txtLevel"), "Lv 1/10");
  EXPECT_EQ(Text("Canvas/PanelHeroes/txtInfor"),
            heroes_rules::StatsText(hero().ListHeroes[0]->DataHeroes, 1));
  // The first hero starts owned and selected at level 1 of 10, which leaves upgrading as the one
  // thing to offer.
  EXPECT_FALSE(Shows("btBuy"));
  EXPECT_FALSE(Shows("btSelect"));
  EXPECT_TRUE(Shows("btUpgrade"));
}

TEST_F(Heroes, ButtonsFollowOwnedChosenAndTopLevel) {
  struct Case {
    bool unlocked, selected, top;
  };
  // Selected but not owned is left out of the table; the roster tests below cover that state as a
  // broken save.
  const Case cases[] = {{false, false, false}, {false, false, true}, {true, false, false},
                        {true, false, true},   {true, true, false},  {true, true, true}};
  for (const Case& c : cases) {
    DataHeroes d;
    d.isUnlock = c.unlocked;
    d.isSelect = c.selected;
    d.MaxLevel = 10;
    d.LevelHeroes = c.top ? 10 : 3;
    if (!world) Boot();
    // The record is made up and handed over directly, so the buttons are judged without touching
    // the roster or the store. One world serves all six cases.
    panel().SetInforPn(1, d, *hero().ListHeroes[1]);
    EXPECT_EQ(Shows("btBuy"), !c.unlocked);
    EXPECT_EQ(Shows("btSelect"), c.unlocked && !c.selected);
    // Ownership plays no part here: a locked hero below the top level still shows the button, so
    // refusing the upgrade is up to the click handler.
    EXPECT_EQ(Shows("btUpgrade"), !c.top);
  }
}

TEST_F(Heroes, BuyAndUpgradeTakeExactlyThePriceEachTime) {
  Boot();
  Open();
  Pick(1);
  const int price = Price(1);
  // A locked hero: no upgrade, and no buy one gem short.
  Gems(price - 1);
  panel().CLickUpgrade();
  Click("Canvas/PanelHeroes/btBuy");
  EXPECT_FALSE(hero().ListDataHeroes[1].isUnlock);
  EXPECT_EQ(store.GetInt(KeySave::Gem), price - 1);
  Gems(price);
  Click("Canvas/PanelHeroes/btBuy");
  EXPECT_TRUE(hero().ListDataHeroes[1].isUnlock);
  EXPECT_EQ(store.GetInt(KeySave::Gem), 0);
  EXPECT_TRUE(Shows("btSelect"));
  // Each level costs the same.
  Gems(2 * price);
  // A bought hero is at level 1, so two clicks reach level 3 and use up exactly twice the price.
  Click("Canvas/PanelHeroes/btUpgrade");
  Click("Canvas/PanelHeroes/btUpgrade");
  EXPECT_EQ(hero().ListDataHeroes[1].LevelHeroes, 3);
  EXPECT_EQ(store.GetInt(KeySave::Gem), 0);
  EXPECT_EQ(Text("Canvas/PanelHeroes/txtLevel"), "Lv 3/10");
  // The balance is now zero, so this call must change nothing.
  panel().CLickUpgrade();
  EXPECT_EQ(hero().ListDataHeroes[1].LevelHeroes, 3);
  // What the panel did is in the save.
  std::vector<DataHeroes> saved;
  std::string error;
  // Parsing the stored text again shows that the changes reached the store and not just the list
  // in memory.
  ASSERT_TRUE(JsonHelper::TryFromJson(store.GetString(KeySave::DataHeroes, ""), saved, error));
  EXPECT_TRUE(saved[1].isUnlock);
  EXPECT_EQ(saved[1].LevelHeroes, 3);
}

TEST_F(Heroes, OnlyAnOwnedHeroCanBeSelectedAndExactlyOneIs) {
  Boot();
  Open();
  Pick(2);
  // The select button is hidden for a locked hero, so the handler is called directly to test its
  // own check.
  panel().ClickSelect();  // locked: refused
  EXPECT_TRUE(hero().ListDataHeroes[0].isSelect);
  EXPECT_FALSE(hero().ListDataHeroes[2].isSelect);
  Gems(Price(2));
  Click("Canvas/PanelHeroes/btBuy");
  // Counted after the purchase, so that saves made by buying are not mistaken for the one made by
  // selecting.
  int saves = store.saveCount();
  Click("Canvas/PanelHeroes/btSelect");
  EXPECT_EQ(store.saveCount(), saves + 1);
  int selected = 0;
  for (const DataHeroes& d : hero().ListDataHeroes) selected += d.isSelect ? 1 : 0;
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(hero().ListDataHeroes[2].isSelect);
  EXPECT_TRUE(hero().ListHeroes[2]->gameObject().activeSelf()) << "the model follows";
  EXPECT_EQ(hero().defauData, hero().ListHeroes[2]->DataHeroes) << "and the stats";
}

TEST_F(Heroes, TamperedRostersStartWithOneOwnedHeroSelected) {
  const char* rec =
      R"({"idHeroes":%d,"LevelHeroes":%d,"VlUnlock":400,"isSelect":%s,"isUnlock":%s,"MaxLevel":10})";
  auto r = [&](int id, int level, bool sel, bool own) {
    char buf[256];
    std::snprintf(buf, sizeof buf, rec, id, level, sel ? "true" : "false", own ? "true" : "false");
    return std::string(buf);
  };
  std::string many = "{\"Items\":[" + r(0, 1, true, true);
  // Twenty repeats of hero 1 after one record for hero 0 make 21 records, which must still come
  // out as one entry per hero.
  for (int i = 0; i < 20; ++i) many += "," + r(1, 2, false, true);
  many += "]}";
  struct Case {
    const char* name;
    std::string text;
    int selected, level0;
  };
  // Levels are brought into 1 to 10: -7 becomes 1 and 2147483647 becomes 10. Under "unknown ids"
  // the record for hero 9 is dropped along with its selection, so hero 0 is selected instead and
  // keeps its level 4. With two owned heroes selected, hero 0 stays the chosen one.
  const Case cases[] = {
      {"broken json", "{\"Items\":[{", 0, 1},
      {"wrong types", R"({"Items":[{"idHeroes":"a"}]})", 0, 1},
      {"unknown ids", "{\"Items\":[" + r(9, 5, true, true) + "," + r(0, 4, false, true) + "]}", 0,
       4},
      {"negative level", "{\"Items\":[" + r(0, -7, true, true) + "]}", 0, 1},
      {"huge level", "{\"Items\":[" + r(0, 2147483647, true, true) + "]}", 0, 10},
      {"locked hero selected",
       "{\"Items\":[" + r(0, 1, false, true) + "," + r(1, 1, true, false) + "]}", 0, 1},
      {"two selected", "{\"Items\":[" + r(0, 1, true, true) + "," + r(1, 1, true, true) + "]}", 0,
       1},
      {"too many records", many, 0, 1},
  };
  for (const Case& c : cases) {
    // Also removes the tutorial value written by SetUp, so each case boots from a store holding
    // nothing but its roster.
    store.DeleteAll();
    store.SetString(KeySave::DataHeroes, c.text);
    Boot();
    const auto& list = hero().ListDataHeroes;
    ASSERT_EQ(list.size(), hero().ListHeroes.size()) << c.name;
    int selected = -1, count = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].isSelect) selected = static_cast<int>(i), ++count;
    EXPECT_EQ(count, 1) << c.name;
    EXPECT_EQ(selected, c.selected) << c.name;
    EXPECT_TRUE(list[static_cast<std::size_t>(selected)].isUnlock) << c.name;
    EXPECT_EQ(list[0].LevelHeroes, c.level0) << c.name;
    Open();
    EXPECT_EQ(panel().ListItemHeroes.size(), list.size()) << c.name;
  }
}

TEST(HeroesRules, StatsTextShowsNonZeroStatsFlatTimesLevelAndPercentPlusLevel) {
  InforDefaultHeroes b;
  b.Damage = 80;
  b.CritRate = 5;
  b.HeadShoot = 0;
  b.Resistance = 3;
  // At level 2, flat stats are multiplied (80 * 2 = 160, 3 * 2 = 6) and the percentage has the
  // level added (5 + 2 = 7). HeadShoot is zero and gets no line. The uneven spaces around the
  // colons are part of the expected text.
  EXPECT_EQ(heroes_rules::StatsText(b, 2), "Damage : 160\nCritRate :7%\nResistance :6\n");
  EXPECT_EQ(heroes_rules::StatsText(InforDefaultHeroes{}, 5), "");
}

}  // namespace
