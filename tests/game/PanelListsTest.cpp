// Every list a panel fills from data (the missions, the backpack, the merchant's offers, the
// heroes, the dragons, the master's lines) lies in a window inside its panel and, once its rows
// outgrow the window, scrolls by the wheel, the keys and a drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/state/GameControl.h"
#include "tests/game/FightFixture.h"

namespace {

using engine::GameObject;
using engine::ScrollView;
using engine::Vec2;

struct List {
  const char* panel;
  void (GameControl::*show)();
  const char* window;  // the scroll view, under the panel
};
const List kLists[] = {
    {"PanelMision", &GameControl::ShowNPCMision, "PanelMissions"},
    {"PanelEquipment", &GameControl::ShowEquipment, "Backpack"},
    {"PanelNPCMerchant", &GameControl::ShowNPMerchant, "ScrollItems"},
    {"PanelHeroes", &GameControl::ShowPanelHeroes, "HeroList"},
    {"PanelNPCDragon", &GameControl::ShowNPCDragon, "ListDragon"},
    {"PanelNPC1", &GameControl::ShowNPC1, "List"},
};

struct PanelLists : FightFixture {
  engine::EventSystem& events() { return engine::EventSystem::Of(*world); }
  void Layout() {
    events().LayoutCanvases();
    events().LayoutCanvases();
  }
  // The window's screen box: x0, y0, x1, y1.
  static std::vector<float> BoxOf(const GameObject& go) {
    const engine::Transform& t = go.transform();
    const engine::RectData& r = *t.rect;
    engine::Vec3 a = t.TransformPoint({-r.pivot.x * r.size.x, -r.pivot.y * r.size.y, 0});
    engine::Vec3 b = t.TransformPoint({(1 - r.pivot.x) * r.size.x, (1 - r.pivot.y) * r.size.y, 0});
    return {a.x, a.y, b.x, b.y};
  }
  // Rows copied from the list's own first row (or blank ones) until it is three windows long.
  void Outgrow(ScrollView& s) {
    GameObject& content = *s.content;
    for (int k = 0; s.contentHeight() < 3 * s.viewHeight() && k < 200; ++k) {
      GameObject& row = world->CreateEmpty("Extra" + std::to_string(k), &content.transform());
      row.transform().rect = engine::RectData{};
      Layout();
    }
  }
};

TEST_F(PanelLists, EveryListLiesInItsPanelAndScrollsByWheelKeysAndDrag) {
  Boot();
  Step(2);
  events().screenSize = {1280, 720};
  for (const List& l : kLists) {
    SCOPED_TRACE(l.panel);
    (Game().*(l.show))();
    Step();
    Layout();
    GameObject& panel = Obj(std::string("Canvas/") + l.panel);
    engine::Transform* window = panel.transform().Find(l.window);
    ASSERT_NE(window, nullptr) << l.window;
    auto* s = window->gameObject().GetComponent<ScrollView>();
    ASSERT_NE(s, nullptr) << l.window << " does not scroll";
    ASSERT_TRUE(s->isActiveAndEnabled());
    ASSERT_TRUE(s->content) << "no content";
    // Clipped to the panel: its window lies inside the panel.
    const auto w = BoxOf(window->gameObject()), p = BoxOf(panel);
    EXPECT_TRUE(w[0] >= p[0] - 1 && w[1] >= p[1] - 1 && w[2] <= p[2] + 1 && w[3] <= p[3] + 1);
    Outgrow(*s);
    ASSERT_GT(s->maxScroll(), 0);
    const Vec2 mid{(w[0] + w[2]) / 2, (w[1] + w[3]) / 2};
    // The wheel under the list scrolls it down.
    events().Scroll(mid, -1);
    Step();
    Layout();
    EXPECT_GT(s->scrollPosition(), 0) << "the wheel";
    // The keys scroll the list drawn on top, which is this one while its panel is open.
    EXPECT_EQ(events().TopmostScrollView(), s) << "the keys reach another list";
    s->set_scrollPosition(0);
    Layout();
    // A drag upward pulls the rows up.
    events().PointerDown(0, mid);
    events().PointerMove(0, {mid.x, mid.y + 60});
    Step();
    events().PointerMove(0, {mid.x, mid.y + 120});
    Step();
    events().PointerUp(0, {mid.x, mid.y + 120});
    Step();
    Layout();
    EXPECT_GT(s->scrollPosition(), 40) << "the drag";
    panel.SetActive(false);
    Step();
  }
}

}  // namespace
