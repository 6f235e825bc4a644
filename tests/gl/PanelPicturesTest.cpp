// Every panel of the home scene drawn once at 1280x720, for the record (see PanelScreens.h):
// the missions and login tabs, the settings with and without the reset question, the fight's
// won and lost panels. Each frame must at least draw something of the panel.
#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "game/state/GameControl.h"

namespace {

class PanelPictures : public HomeGlTest {
 protected:
  void Take(const std::string& name) {
    Frame();
    if (!gles()) Shot(name, 1280, 720);
    EXPECT_GT(renderer->stats().uiQuads, 10) << name;
  }
};

TEST_P(PanelPictures, EveryPanelOnTheCanvasDrawsOpenedAlone) {
  engine::Transform& canvas = home.Obj("Canvas").transform();
  for (int k = 0; k < canvas.childCount(); ++k) {
    engine::GameObject& panel = canvas.GetChild(k).gameObject();
    if (panel.activeSelf() || panel.name.rfind("Panel", 0) != 0) continue;
    panel.SetActive(true);
    Take("open-" + panel.name);
    panel.SetActive(false);
  }
}

TEST_P(PanelPictures, EveryPanelDraws) {
  Take("panel-home");
  home.Click("Canvas/PanelButtonMenu/Missions");
  Take("panel-missions");
  home.Click("Canvas/PanelMision/btLogin");
  Take("panel-login");
  home.Click("Canvas/PanelMision/BtClose");
  home.Click("Canvas/PanelButtonMenu/Settings");
  Take("panel-settings");
  home.Click("Canvas/PanelSettings/BtReset");
  Take("panel-reset");
  home.Click("Canvas/PanelSettings/ConfirmReset/BtNo");
  home.Click("Canvas/PanelSettings/btClose");
  home.Click("Canvas/PanelButtonMenu/Play");
  home.Step(30);
  home.Click("Canvas/backHomeBtn");
  Take("panel-leave-fight");
  home.Click("Canvas/ConfirmHome/BtNo");
  auto* gc = GameControl::Instance();
  ASSERT_NE(gc, nullptr);
  home.world->QueueInput([gc] {
    gc->ChangeGold(95);
    gc->ShowWin();
  });
  Take("panel-win");
  home.Click("Canvas/PanelWin/BtNext");
  home.Step(4);
  home.world->QueueInput([] { GameControl::Instance()->EndGame(); });
  Take("panel-lost");
}

// A fight's end reads at a glance: the won panel's title and top band in gold, the lost one's
// in red, and the way on (Next, Retry) green beside the blue Home.
TEST_P(PanelPictures, TheEndPanelsShowTheResultInItsColourAndTheWayOnInGreen) {
  auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; };
  auto red = [](Rgb c) { return c.r > 190 && c.g < 130 && c.b < 130; };
  auto green = [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 30; };
  auto blue = [](Rgb c) { return c.b > c.r + 40 && c.b > c.g; };
  home.Click("Canvas/PanelButtonMenu/Play");
  home.Step(30);
  struct Case {
    const char* panel;
    const char* next;
    bool won;
  };
  for (const Case& c : {Case{"PanelWin", "BtNext", true}, Case{"PanelEndGame", "BtRetry", false}}) {
    // Home reloads the scene: its controller is a new one each time.
    home.world->QueueInput([won = c.won] {
      auto* gc = GameControl::Instance();
      won ? gc->ShowWin() : gc->EndGame();
    });
    Frame();
    const std::string p = std::string("Canvas/") + c.panel;
    auto tone = [&](Rgb px) { return c.won ? gold(px) : red(px); };
    const ScreenBox band = Box(*home.world, (p + "/Band").c_str());
    EXPECT_TRUE(tone(At(band.cx(), band.cy()))) << c.panel << " band " << At(band.cx(), band.cy());
    EXPECT_GT(band.w(), 0.9f * Box(*home.world, p.c_str()).w()) << "along the panel's top";
    const ScreenBox title = Box(*home.world, (p + "/txtTitle").c_str());
    EXPECT_GT(Count(title.x0, title.y0, title.x1, title.y1, tone), 300) << c.panel << " title ink";
    const ScreenBox next = Box(*home.world, (p + "/" + c.next).c_str());
    EXPECT_TRUE(green(At(next.x0 + 8, next.cy()))) << c.next << " " << At(next.x0 + 8, next.cy());
    const ScreenBox back = Box(*home.world, (p + "/BtHome").c_str());
    EXPECT_TRUE(blue(At(back.x0 + 8, back.cy()))) << "Home " << At(back.x0 + 8, back.cy());
    home.Click(p + "/BtHome");
    home.Step(4);
    home.Click("Canvas/PanelButtonMenu/Play");
    home.Step(30);
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, PanelPictures, ::testing::Values(false, true), ContextName);

}  // namespace
