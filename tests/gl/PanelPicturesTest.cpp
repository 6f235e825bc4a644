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

INSTANTIATE_TEST_SUITE_P(Contexts, PanelPictures, ::testing::Values(false, true), ContextName);

}  // namespace
