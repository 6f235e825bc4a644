// The home screen as a player meets it: widgets placed on the canvas and reachable by pointer.
#include "engine/ui/EventSystem.h"
#include "tests/game/HomeFixture.h"

namespace {
using namespace engine;

using HomeLayout = HomeFixture;

TEST_F(HomeLayout, MenuButtonsOpenTheirPanelsByPointerAndPanelsTakePressesInTheirArea) {
  Boot();
  auto& events = EventSystem::Of(*world);
  events.screenSize = {1280, 720};
  events.LayoutCanvases();
  GameObject& missions = Obj("Canvas/PanelButtonMenu/Missions");
  GameObject& panel = Obj("Canvas/PanelMision");
  Vec3 at = missions.transform().position();
  EXPECT_EQ(events.HitTest({at.x, at.y}), &missions);
  events.PointerDown(0, {at.x, at.y});
  events.PointerUp(0, {at.x, at.y});
  Step();
  EXPECT_TRUE(panel.activeInHierarchy());

  // The open panel's background takes presses in its middle: nothing behind it is reached
  // (the press there is its list's, to drag it).
  events.LayoutCanvases();
  Vec3 centre = panel.transform().position();
  GameObject* hit = events.HitTest({centre.x, centre.y});
  EXPECT_TRUE(!hit || hit->transform().IsChildOf(panel.transform())) << hit->name;
  GameObject& close = Obj("Canvas/PanelMision/BtClose");
  Vec3 c = close.transform().position();
  EXPECT_EQ(events.HitTest({c.x, c.y}), &close);
}
}  // namespace
