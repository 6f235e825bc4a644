// The bot scrolls a list as a finger does before it taps a widget the window does not show.
#include <gtest/gtest.h>

#include <vector>

#include "../engine/ListFixture.h"
#include "app/shop/ListScroll.h"

namespace {
using namespace engine;
using grimward::shop::DragToShow;
using grimward::shop::FingerDrag;

// The engine's list of ten rows under a 300-high window (screen y 390 to 690), and a widget
// outside any list.
struct LongList : ListFixture {
  void SetUp() override {
    ListFixture::SetUp();
    world.CreateEmpty("Close", &world.Find("Canvas")->transform()).transform().rect = RectData{};
    events.LayoutCanvases();
  }
  // The finger's events one a frame, as the scripted player gives them.
  void Give(const FingerDrag& d) {
    events.PointerDown(1, d.from);
    Frame();
    for (int i = 1; i <= 4; ++i) {
      events.PointerMove(1, d.from + (d.to - d.from) * (i / 4.0f));
      Frame();
    }
    events.PointerUp(1, d.to);
    Frame();
  }
  // Drags until the row shows; the drags it took.
  int Reveal(const std::string& row) {
    int n = 0;
    while (auto d = DragToShow(world, "Canvas/Window/Content/" + row)) {
      EXPECT_GT(d->from.y, 390);
      EXPECT_LT(d->from.y, 690);
      EXPECT_GT(d->to.y, 390);
      EXPECT_LT(d->to.y, 690);
      Give(*d);
      if (++n > 20) break;
    }
    return n;
  }
  bool Shows(int row) { return ScreenY(row) + 50 <= 690.5f && ScreenY(row) - 50 >= 389.5f; }
};

TEST_F(LongList, ARowBelowOrAboveTheWindowIsDraggedIntoItWithoutAClick) {
  EXPECT_EQ(Reveal("Row1"), 0) << "shown already";
  EXPECT_FALSE(DragToShow(world, "Canvas/Close")) << "in no list";
  EXPECT_FALSE(DragToShow(world, "Canvas/Window/Content/Row99")) << "no such widget";

  EXPECT_GE(Reveal("Row9"), 1);
  EXPECT_TRUE(Shows(9));
  EXPECT_FLOAT_EQ(list->scrollPosition(), 700);
  EXPECT_FALSE(Shows(0));
  // Just off the top edge: a short drag still moves past the slop.
  list->set_scrollPosition(405);
  Frame();
  ASSERT_FALSE(Shows(4));
  EXPECT_EQ(Reveal("Row4"), 1);
  EXPECT_TRUE(Shows(4));
  EXPECT_GE(Reveal("Row0"), 1);
  EXPECT_TRUE(Shows(0));
  EXPECT_EQ(list->scrollPosition(), 0);
  for (int c : clicks) EXPECT_EQ(c, 0) << "a drag that scrolled clicked the row it started on";
}

}  // namespace
