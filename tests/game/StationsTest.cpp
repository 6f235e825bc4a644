// The plaza's stations: the lock follows the stored player level at start and after every
// level-up, the hero's entry opens the panel only while unlocked, the merchant is never locked,
// and hiding the visuals (prNPC) takes the triggers away but leaves the stations' roots awake.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "game/foundation/KeySave.h"
#include "game/hero/PlayerControl.h"
#include "game/state/ExpCurve.h"
#include "game/state/GameControl.h"
#include "game/stations/StationBase.h"

namespace {

struct Stations : HomeFixture {
  StationBase& Station(const char* name) {
    return Get<StationBase>(std::string("Stations/Station") + name);
  }
  // Puts the hero at a station's trigger (the contact is reported in the next frame).
  void WalkInto(const char* name) {
    auto* hero = PlayerControl::Instance();
    ASSERT_NE(hero, nullptr);
    hero->transform().set_position(
        Obj(std::string("Stations/Station") + name).transform().position());
    Step(2);
  }
  void WalkOut() {
    PlayerControl::Instance()->transform().set_position({0, 0, 8});
    Step(2);
  }
  bool Shown(const char* panel) { return Obj(std::string("Canvas/") + panel).activeSelf(); }
};

TEST_F(Stations, LockFollowsTheStoredLevelAtStartAndAfterEveryLevelUp) {
  // No stored level reads as 0: level-0 stations open, level-2 ones closed.
  Boot();
  EXPECT_TRUE(Station("Master").isUnlock);
  EXPECT_TRUE(Station("Gift").isUnlock);
  EXPECT_TRUE(Station("Wheel").isUnlock);
  EXPECT_TRUE(Station("Merchant").isUnlock);
  EXPECT_FALSE(Station("Dragon").isUnlock);
  EXPECT_FALSE(Station("Eye").isUnlock);
  // A level-up to 2 stores the level and opens them without a reload.
  GameControl::Instance()->ChangeExp(ExpForLevel(1));
  ASSERT_EQ(store.GetInt(KeySave::LevelPlayer, 0), 2);
  EXPECT_TRUE(Station("Dragon").isUnlock);
  EXPECT_TRUE(Station("Eye").isUnlock);
}

TEST_F(Stations, AStoredLevelBelowTheNeedLocksAgainButNeverTheMerchant) {
  store.SetInt(KeySave::LevelPlayer, 5);
  Boot();
  EXPECT_TRUE(Station("Dragon").isUnlock);
  Station("Merchant").LevelUnlock = 100;  // never checked
  store.SetInt(KeySave::LevelPlayer, 1);
  for (const char* s : {"Dragon", "Merchant"}) Station(s).CheckUnlock();
  EXPECT_FALSE(Station("Dragon").isUnlock);
  EXPECT_TRUE(Station("Merchant").isUnlock);
}

TEST_F(Stations, WalkingInOpensTheStationsPanelOnlyWhileUnlocked) {
  Boot();
  struct Case {
    const char* station;
    const char* panel;
    bool opens;
  };
  const Case cases[] = {{"Master", "PanelNPC1", true},       {"Gift", "PanelNPCGift", true},
                        {"Wheel", "PanelNPCWheel", true},    {"Merchant", "PanelNPCMerchant", true},
                        {"Dragon", "PanelNPCDragon", false}, {"Eye", "PanelNPCEyed", false}};
  for (const Case& c : cases) {
    WalkInto(c.station);
    EXPECT_EQ(Shown(c.panel), c.opens) << c.station;
    if (c.opens) {
      EXPECT_FALSE(PlayerControl::Instance()->isMove) << "the panel stops the hero";
      Click(std::string("Canvas/") + c.panel + "/BtClose");
      EXPECT_TRUE(PlayerControl::Instance()->isMove);
    }
    WalkOut();
  }
  // Standing inside does not reopen a closed panel: only an entry does.
  WalkInto("Master");
  Click("Canvas/PanelNPC1/BtClose");
  Step(3);
  EXPECT_FALSE(Shown("PanelNPC1"));
}

TEST_F(Stations, HiddenVisualsTakeTheTriggersAwayButTheRootsStayAwake) {
  Boot();
  Obj("prNPC").SetActive(false);
  WalkInto("Master");
  EXPECT_FALSE(Shown("PanelNPC1"));
  EXPECT_TRUE(Obj("Stations/StationMaster").activeInHierarchy());
  WalkOut();
  Obj("prNPC").SetActive(true);
  WalkInto("Master");
  EXPECT_TRUE(Shown("PanelNPC1"));
}

}  // namespace
