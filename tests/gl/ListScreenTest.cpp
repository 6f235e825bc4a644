// The missions list as a player sees it at 1280x720: cut to its window, nothing of it over
// the menu below, and a drag on it brings the rows below into view.
#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"

namespace {

// The rows' own background (0.16, 0.18, 0.24).
bool RowInk(Rgb c) {
  return std::abs(c.r - 41) < 6 && std::abs(c.g - 46) < 6 && std::abs(c.b - 61) < 6;
}

using ListScreen = HomeGlTest;

TEST_P(ListScreen, TheMissionsListIsCutToItsWindowAndADragScrollsIt) {
  home.Click("Canvas/PanelButtonMenu/Missions");
  Frame();
  engine::Transform& window = home.Obj("Canvas/PanelMision/PanelMissions").transform();
  engine::Transform& rows = *window.Find("Content");
  ASSERT_GE(rows.childCount(), 8) << "too few missions to need scrolling";
  ScreenBox view = Box(window);
  // Below the window (over the menu) no row is drawn, though the eighth row hangs there.
  ScreenBox eighth = Box(rows.GetChild(7));
  ASSERT_LT(eighth.y1, view.y0);
  // A spilled row would show in a band along the window's edge, within the list's columns;
  // further out the world and the top bar may share the rows' ink.
  EXPECT_EQ(Count(view.x0, view.y0 - 40, view.x1, view.y0 - 1, RowInk), 0)
      << "rows drawn outside their window";
  EXPECT_FALSE(RowInk(At(eighth.x0 + 8, eighth.cy())));
  ScreenBox first = Box(rows.GetChild(0));
  EXPECT_TRUE(RowInk(At(first.x0 + 8, first.cy()))) << At(first.x0 + 8, first.cy());

  // A finger drags the list up by 300 pixels, starting on a row.
  auto& events = engine::EventSystem::Of(*home.world);
  float x = first.x0 + 40, y = view.y0 + 60;
  events.PointerDown(0, {x, y});
  for (int step = 1; step <= 6; ++step) {
    events.PointerMove(0, {x, y + 50.0f * static_cast<float>(step)});
    home.Step();
  }
  events.PointerUp(0, {x, y + 300});
  Frame();
  if (!gles()) Shot("panel-missions-scrolled", 1280, 720);
  // The rows went with the finger as far as the list goes (its end, here).
  auto* list = window.gameObject().GetComponent<engine::ScrollView>();
  ASSERT_NE(list, nullptr);
  float scale = 720.0f / 1080.0f;
  ASSERT_GT(list->maxScroll() * scale, 100) << "the list does not reach far below its window";
  ScreenBox moved = Box(rows.GetChild(0));
  EXPECT_NEAR(moved.cy() - first.cy(), std::min(300.0f, list->maxScroll() * scale), 1.5);
  ScreenBox shown = Box(rows.GetChild(7));
  ASSERT_GT(shown.y0, view.y0);
  ASSERT_LT(shown.y1, view.y1);
  EXPECT_TRUE(RowInk(At(shown.x0 + 8, shown.cy()))) << At(shown.x0 + 8, shown.cy());
  // The first row, now above the window, is cut there too.
  EXPECT_GT(moved.y0, view.y1);
  EXPECT_EQ(Count(view.x0, view.y1 + 1, view.x1, view.y1 + 40, RowInk), 0)
      << "rows drawn above their window";
  // A bar beside the list tells where in it the window is: at its end now.
  auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 90; };
  EXPECT_GT(Count(view.x1, view.y0, view.x1 + 12, view.y0 + 20, gold), 20);
  EXPECT_EQ(Count(view.x1, view.y1 - 20, view.x1 + 12, view.y1, gold), 0);
}

INSTANTIATE_TEST_SUITE_P(Contexts, ListScreen, ::testing::Values(false, true), ContextName);

}  // namespace
