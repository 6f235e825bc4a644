/*
 * Checks the gift, wheel and merchant controllers inside the whole home scene. A test first puts
 * levels, keys or spins into the store, builds the scene, then enters a station through its
 * StationBase and reads the result from the panels under the canvas and from the controllers'
 * Instance(). Time-based checks run whole minutes of frames, since the wheel's regain depends on
 * stepped game time.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "game/foundation/KeySave.h"
#include "game/progression/NPCGift.h"
#include "game/progression/NPCMerchant.h"
#include "game/progression/NPCSpin.h"
#include "game/stations/StationBase.h"

namespace {

struct StationsHome : HomeFixture {
  // Calls the entry handler directly, so neither the hero's position nor a trigger contact plays a
  // part, and the panel can be checked without a frame in between.
  void Enter(const char* root) {
    Get<StationBase>(std::string("Stations/") + root).OnPlayerEnter();
  }
};

TEST_F(StationsHome, TheControllersLiveOnTheStationRootsAndWorkWhileThePlazaIsHidden) {
  store.SetInt(KeySave::numSpin, 4);
  Build();
  Obj("prNPC").SetActive(false);  // as the tutorial has it
  Step();
  ASSERT_NE(NPCGift::Instance(), nullptr);
  ASSERT_NE(NPCSpin::Instance(), nullptr);
  ASSERT_NE(NPCMerchant::Instance(), nullptr);
  EXPECT_EQ(&NPCGift::Instance()->gameObject(), &Obj("Stations/StationGift"));
  EXPECT_EQ(&NPCSpin::Instance()->gameObject(), &Obj("Stations/StationWheel"));
  EXPECT_EQ(&NPCMerchant::Instance()->gameObject(), &Obj("Stations/StationMerchant"));
  EXPECT_EQ(NPCGift::Instance()->ListUIItem.size(), 4u);
  // The wheel's timer runs with its panel shut and the plaza hidden.
  Step(static_cast<int>(180 / kDt) + 2);
  // The stored 4 grows by one over 180 seconds of frames; the two extra frames absorb the rounding
  // of the frame count.
  EXPECT_EQ(NPCSpin::Instance()->numSpin, 5);
}

TEST_F(StationsHome, WalkingInOpensEachPanelFilledByItsStation) {
  Boot();
  // Stored after Boot, so the "3" read below shows that the panel is filled on entry and not once
  // at start.
  store.SetInt(KeySave::KeyBox, 3);
  Enter("StationGift");
  EXPECT_TRUE(Obj("Canvas/PanelNPCGift").activeSelf());
  EXPECT_EQ(Text("Canvas/PanelNPCGift/txtKeyBox"), "3");
  Click("Canvas/PanelNPCGift/BtClose");

  Enter("StationMerchant");
  EXPECT_TRUE(Obj("Canvas/PanelNPCMerchant").activeSelf());
  EXPECT_EQ(NPCMerchant::Instance()->ListItem.size(), 12u);
  EXPECT_NE(world->Find("Canvas/PanelNPCMerchant/ScrollItems/Content/Item11"), nullptr);
  Click("Canvas/PanelNPCMerchant/BtClose");

  Enter("StationWheel");
  EXPECT_TRUE(Obj("Canvas/PanelNPCWheel").activeSelf());
  Step();
  EXPECT_EQ(Text("Canvas/PanelNPCWheel/txtNumSpin"), "10/10");
  Click("Canvas/PanelNPCWheel/btSpin");
  EXPECT_TRUE(NPCSpin::Instance()->isSpin);
}

TEST_F(StationsHome, ALockedStationStaysShutUntilTheLevelIsReached) {
  Boot();
  auto& base = Get<StationBase>("Stations/StationGift");
  // The need is raised after the scene has started, so the lock changes only once CheckUnlock
  // compares again; with no level stored by this test, 3 is out of reach.
  base.LevelUnlock = 3;
  NPCGift::Instance()->CheckUnlock();
  EXPECT_FALSE(NPCGift::Instance()->isUnlock);
  Enter("StationGift");
  EXPECT_FALSE(Obj("Canvas/PanelNPCGift").activeSelf());
  NPCGift::Instance()->ShowNPC();
  EXPECT_FALSE(Obj("Canvas/PanelNPCGift").activeSelf());
  store.SetInt(KeySave::LevelPlayer, 3);
  base.CheckUnlock();
  Enter("StationGift");
  EXPECT_TRUE(Obj("Canvas/PanelNPCGift").activeSelf());
}

TEST_F(StationsHome, GoingHomeKeepsTheWheelsRegainTimerRunning) {
  store.SetInt(KeySave::numSpin, 2);
  Boot();
  Step(static_cast<int>(100 / kDt));
  Reload();
  EXPECT_EQ(NPCSpin::Instance()->numSpin, 2);
  // 100 of the 180 seconds passed before the reload, so about 80 remain; 81 more seconds then
  // bring the third spin.
  EXPECT_NEAR(NPCSpin::Instance()->timeBonues, 80, 1.1f);
  Step(static_cast<int>(81 / kDt));
  EXPECT_EQ(NPCSpin::Instance()->numSpin, 3);
}

}  // namespace
