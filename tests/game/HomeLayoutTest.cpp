// The home screen as a player meets it: widgets placed on the canvas and reachable by pointer.
#include "engine/ui/EventSystem.h"
#include "tests/game/HomeFixture.h"

namespace {
using namespace engine;

using HomeLayout = HomeFixture;

// Checks the home screen by where its widgets land and what a pointer at that spot reaches, rather
// than by calling panel code alone. Positions and hit tests depend on the layout, so
// LayoutCanvases runs after the screen size is set and again after a panel or dialog has opened or
// closed. A press is a PointerDown and PointerUp at one point, followed by a Step before the
// result is read. The later tests measure widget edges and walk the whole object tree for sprite
// names.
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
  // No hit at all is accepted too; what must not come back is a widget outside the panel.
  GameObject* hit = events.HitTest({centre.x, centre.y});
  EXPECT_TRUE(!hit || hit->transform().IsChildOf(panel.transform())) << hit->name;
  GameObject& close = Obj("Canvas/PanelMision/BtClose");
  Vec3 c = close.transform().position();
  EXPECT_EQ(events.HitTest({c.x, c.y}), &close);
}
}  // namespace

namespace {
using namespace engine;

struct Edges {
  float x0, y0, x1, y1;
};
// Turns a widget's rectangle into canvas-placed corners, lower left first. The pivot is the local
// origin: a 100 by 40 widget with pivot 0.5, 0.5 runs from (-50, -20) to (50, 20) before the
// transform is applied. The transform must have a rect, and the order of the corners holds only
// while it is neither turned nor mirrored.
Edges EdgesOf(const Transform& t) {
  const RectData& r = *t.rect;
  Vec3 a = t.TransformPoint({-r.pivot.x * r.size.x, -r.pivot.y * r.size.y, 0});
  Vec3 b = t.TransformPoint({(1 - r.pivot.x) * r.size.x, (1 - r.pivot.y) * r.size.y, 0});
  return {a.x, a.y, b.x, b.y};
}
// This is the transform's position, which is the pivot point, so it is the middle of the widget
// only when the pivot is centred.
Vec2 Centre(GameObject& go) {
  Vec3 p = go.transform().position();
  return {p.x, p.y};
}

TEST_F(HomeLayout, TheResetQuestionIsAboveTheButtonThatAskedItAndHoldsThePanelBehind) {
  Boot();
  auto& events = EventSystem::Of(*world);
  Click("Canvas/PanelButtonMenu/Settings");
  Click("Canvas/PanelSettings/BtReset");
  Step();
  events.LayoutCanvases();
  GameObject& reset = Obj("Canvas/PanelSettings/BtReset");
  // The question covers its own button and everything else of the panel until answered.
  EXPECT_EQ(events.HitTest(Centre(reset)), nullptr);
  EXPECT_EQ(events.HitTest(Centre(Obj("Canvas/PanelSettings/btClose"))), nullptr);
  EXPECT_EQ(events.HitTest(Centre(Obj("Canvas/PanelSettings/SliderSound"))), nullptr);
  GameObject& no = Obj("Canvas/PanelSettings/ConfirmReset/BtNo");
  EXPECT_EQ(events.HitTest(Centre(no)), &no);
  events.PointerDown(0, Centre(no));
  events.PointerUp(0, Centre(no));
  Step();
  events.LayoutCanvases();
  // The button can be hit again once the question is answered, which shows that the dialog was
  // what blocked it.
  EXPECT_EQ(events.HitTest(Centre(reset)), &reset);
}

TEST_F(HomeLayout, TheChosenTabIsUnderlinedBelowItsCaptionAndTheOtherTabIsNot) {
  Boot();
  EventSystem::Of(*world).LayoutCanvases();
  Click("Canvas/PanelButtonMenu/Missions");
  for (const char* tab : {"btLogin", "btMission"}) {
    Click(std::string("Canvas/PanelMision/") + tab);
    Step();
    Edges line = EdgesOf(Obj("Canvas/PanelMision/imChoice/imLine").transform());
    Edges chosen = EdgesOf(Obj(std::string("Canvas/PanelMision/") + tab).transform());
    const char* other = std::string(tab) == "btLogin" ? "btMission" : "btLogin";
    Edges rest = EdgesOf(Obj(std::string("Canvas/PanelMision/") + other).transform());
    EXPECT_LE(line.y1, chosen.y0) << tab << ": the line crosses the caption";
    // Y grows upwards, so together with the check before it the line's top must lie within 20
    // units below the tab: for a tab whose bottom is at 500, above 480 and at most 500.
    EXPECT_GT(line.y1, chosen.y0 - 20) << tab << ": the line is far from its tab";
    EXPECT_GE(line.x0, chosen.x0) << tab;
    EXPECT_LE(line.x1, chosen.x1) << tab;
    // The line must end before the other tab starts or start after it ends, whichever side that
    // tab is on.
    EXPECT_TRUE(line.x1 < rest.x0 || line.x0 > rest.x1) << tab << ": under the other tab too";
  }
}
}  // namespace

#include "content/SpriteNames.h"
#include "game/state/GameControl.h"

namespace {
// Goes through children without asking whether they are active, so hidden widgets are collected
// too. The object's name is put before the sprite so that a failure tells which widget is wrong.
void CollectSprites(engine::GameObject& go, std::vector<std::string>& out) {
  if (auto* i = go.GetComponent<engine::Image>(); i && !i->sprite.empty())
    out.push_back(go.name + ": " + i->sprite);
  const engine::Transform& t = go.transform();
  for (int k = 0; k < t.childCount(); ++k) CollectSprites(t.GetChild(k).gameObject(), out);
}

TEST_F(HomeLayout, EveryPictureAWidgetNamesIsOneOfTheSpriteSet) {
  store.SetInt("LevelPlayer", 30);  // every station open
  Boot();
  Click("Canvas/PanelButtonMenu/Missions");
  Click("Canvas/PanelMision/btLogin");
  Step(3);
  // Each panel opened once as its button or station does: rows filled on opening count too.
  auto* gc = GameControl::Instance();
  for (void (GameControl::*show)() :
       {&GameControl::ShowNPC1, &GameControl::ShowNPCDragon, &GameControl::ShowNPCEyed,
        &GameControl::ShowEquipment, &GameControl::ShowNPCGift, &GameControl::ShowNPMerchant,
        &GameControl::ShowNPCWheel, &GameControl::ShowPanelHeroes, &GameControl::ShowPanelShop}) {
    (gc->*show)();
    Step(2);
  }
  std::vector<std::string> named;
  for (engine::GameObject* root : world->roots()) CollectSprites(*root, named);  // shown or not
  // Guards against an empty or nearly empty walk, which would let the loop below pass without
  // checking much.
  EXPECT_GT(named.size(), 10u);
  // The text after the first ": " is the sprite, so "Icon: coin" is looked up as "coin"; an object
  // name containing ": " would break this split.
  for (const std::string& n : named)
    EXPECT_TRUE(grimward::IsSpriteName(n.substr(n.find(": ") + 2))) << n;
}
}  // namespace
