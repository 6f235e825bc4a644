// How a fight ends for the player: the won and lost panels say what it paid and lead on to
// the next fight or home; Home during a fight asks first.
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "game/state/FightReceipt.h"

namespace {

using FightEnds = FightFixture;

TEST(FightReceiptText, SaysWhatWasGainedAndNothingWhenNothingWas) {
  EXPECT_EQ(FightReceipt::Text(0, 0, 0), "Nothing gained");
  std::string one = FightReceipt::Text(95, 65, 1);
  for (const char* part : {"+95 gold", "+65 exp", "+1 item<"})
    EXPECT_NE(one.find(part), std::string::npos) << one;
  EXPECT_EQ(FightReceipt::Text(3, 0, 0).find("item"), std::string::npos);
  EXPECT_NE(FightReceipt::Text(3, 0, 2).find("+2 items"), std::string::npos);
}

TEST_F(FightEnds, TheWinPanelSaysWhatTheFightPaidAndNextPlaysTheFollowingMap) {
  Boot();
  Game().ChangeGold(40);  // before the fight: not its pay
  Click("Canvas/PanelButtonMenu/Play");
  ASSERT_TRUE(StepUntil(
      [&] {
        KillAll();
        return Obj("Canvas/PanelWin").activeSelf();
      },
      120));
  // The tests' first map pays 95 gold and 65 experience (see the director's test).
  std::string paid = Text("Canvas/PanelWin/txtPaid");
  EXPECT_NE(paid.find("+95 gold"), std::string::npos) << paid;
  EXPECT_NE(paid.find("+65 exp"), std::string::npos) << paid;
  EXPECT_EQ(Text("Canvas/PanelWin/txtLevelWin"), "1");
  Click("Canvas/PanelWin/BtNext");
  Step(4);
  EXPECT_TRUE(Game().isFight) << "Next did not start the next fight";
  EXPECT_EQ(Director().turnMapEnemy, 1);
  EXPECT_TRUE(Obj("Canvas/PanelInforWave").activeSelf());
  EXPECT_FALSE(Obj("Canvas/PanelWin").activeSelf());
}

TEST_F(FightEnds, RetryAfterADefeatPlaysTheSameMapAgainAndHomeStaysHome) {
  Boot();
  Click("Canvas/PanelButtonMenu/Play");
  Step(10);
  Game().EndGame();
  EXPECT_TRUE(Obj("Canvas/PanelEndGame").activeSelf());
  EXPECT_FALSE(Text("Canvas/PanelEndGame/txtPaid").empty());
  Click("Canvas/PanelEndGame/BtRetry");
  Step(4);
  EXPECT_TRUE(Game().isFight);
  EXPECT_EQ(Director().turnMapEnemy, 0);
  Game().EndGame();
  Click("Canvas/PanelEndGame/BtHome");
  Step(4);
  EXPECT_FALSE(Game().isFight);
  EXPECT_TRUE(Obj("Canvas/PanelButtonMenu").activeSelf());
}

TEST_F(FightEnds, HomeDuringAFightAsksFirstAndOnlyYesLeaves) {
  Boot();
  Click("Canvas/PanelButtonMenu/Play");
  Step(5);
  Click("Canvas/backHomeBtn");
  Step(3);
  GameControl* fighting = &Game();
  EXPECT_TRUE(Obj("Canvas/ConfirmHome").activeSelf());
  EXPECT_TRUE(Game().isFight) << "the question alone left the fight";
  Click("Canvas/ConfirmHome/BtNo");
  Step(3);
  EXPECT_FALSE(Obj("Canvas/ConfirmHome").activeSelf());
  EXPECT_TRUE(Game().isFight);
  EXPECT_EQ(&Game(), fighting);
  // Asked again, and the fight ends meanwhile: the question goes with it.
  Click("Canvas/backHomeBtn");
  Step();
  Game().EndGame();
  EXPECT_FALSE(Obj("Canvas/ConfirmHome").activeSelf());
  Click("Canvas/PanelEndGame/BtRetry");
  Step(4);
  Click("Canvas/backHomeBtn");
  Step();
  Click("Canvas/ConfirmHome/BtYes");
  Step(4);
  EXPECT_FALSE(Game().isFight);
  EXPECT_TRUE(Obj("Canvas/PanelButtonMenu").activeSelf());
}

}  // namespace
