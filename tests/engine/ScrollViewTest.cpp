// A list longer than its window: it measures itself, follows the finger, the wheel and keys
// within its ends, and nothing it clips away can be pressed.
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <vector>

#include "ListFixture.h"

namespace {
using namespace engine;

using ScrollViewTest = ListFixture;

TEST_F(ScrollViewTest, ALongListMeasuresItselfAndFollowsTheFingerWithinItsEnds) {
  EXPECT_FLOAT_EQ(list->contentHeight(), 1000);
  EXPECT_FLOAT_EQ(list->maxScroll(), 700);
  EXPECT_NEAR(ScreenY(0), 640, 1e-3);  // the first row's top on the window's top
  // A press on a row's button that barely moves is still the button's.
  events.PointerDown(0, {960, 540});
  events.PointerMove(0, {960, 545});
  Frame();
  EXPECT_EQ(list->scrollPosition(), 0);
  // Past the slop the list takes over and catches up with the whole travel from the press.
  events.PointerMove(0, {960, 690});
  Frame();
  EXPECT_FLOAT_EQ(list->scrollPosition(), 150);
  EXPECT_NEAR(ScreenY(0), 790, 1e-3);
  events.PointerMove(0, {960, 9000});
  events.PointerUp(0, {960, 9000});
  Frame();
  EXPECT_FLOAT_EQ(list->scrollPosition(), 700);  // no further than the last row
  EXPECT_EQ(clicks[1], 0) << "a drag that scrolled clicked the row it started on";
  // Dragging down brings the top back, and no further.
  events.PointerDown(0, {960, 400});
  events.PointerMove(0, {960, 390});
  events.PointerMove(0, {960, -5000});
  events.PointerUp(0, {960, -5000});
  Frame();
  EXPECT_EQ(list->scrollPosition(), 0);
}

TEST_F(ScrollViewTest, WhatTheWindowClipsAwayCannotBePressed) {
  // Row 3 hangs below the window (screen y 340): it draws nowhere and takes no press.
  EXPECT_NEAR(ScreenY(3), 340, 1e-3);
  EXPECT_EQ(events.HitTest({960, 340}), nullptr);
  events.PointerDown(0, {960, 340});
  events.PointerUp(0, {960, 340});
  Frame();
  EXPECT_EQ(clicks[3], 0);
  list->set_scrollPosition(300);
  events.LayoutCanvases();
  EXPECT_NEAR(ScreenY(3), 640, 1e-3);
  EXPECT_EQ(events.HitTest({960, 640}), rows[3]);
  EXPECT_EQ(events.HitTest({960, 940}), nullptr) << "row 0, scrolled above the window";
  events.PointerDown(0, {960, 640});
  events.PointerUp(0, {960, 640});
  Frame();
  EXPECT_EQ(clicks[3], 1) << "a tap on a row in view clicks it";
  // The gaps of a list are the list's: a press there drags it. Two rows leave the window's
  // lower third empty.
  for (int i = 2; i < 10; ++i) rows[static_cast<std::size_t>(i)]->SetActive(false);
  events.LayoutCanvases();
  EXPECT_EQ(events.HitTest({960, 440}), &list->gameObject());
}

TEST_F(ScrollViewTest, TheWheelAndPagesMoveByStepsAndAnItemCanBeBroughtIntoView) {
  std::vector<float> seen;
  list->onValueChanged.Add([&](float p) { seen.push_back(p); });
  events.Scroll({960, 540}, -1);  // a notch towards the user: further down the list
  Frame();
  EXPECT_FLOAT_EQ(list->scrollPosition(), 120);
  events.Scroll({960, 540}, 5);
  Frame();
  EXPECT_EQ(list->scrollPosition(), 0);
  events.Scroll({100, 100}, -1);  // not over the list
  Frame();
  EXPECT_EQ(list->scrollPosition(), 0);
  EXPECT_EQ(events.ScrollViewAt({100, 100}), nullptr);
  EXPECT_EQ(events.TopmostScrollView(), list);
  list->ScrollPages(1);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 180);  // a window less a step: a row stays in sight
  list->ScrollToShow(rows[9]->transform());
  EXPECT_FLOAT_EQ(list->scrollPosition(), 700);
  list->ScrollToShow(rows[5]->transform());  // below the window's top: its top first
  EXPECT_FLOAT_EQ(list->scrollPosition(), 500);
  list->ScrollToShow(rows[6]->transform());  // already in view
  EXPECT_FLOAT_EQ(list->scrollPosition(), 500);
  EXPECT_EQ(seen, (std::vector<float>{120, 0, 180, 700, 500}));
}

TEST_F(ScrollViewTest, AListThatShrinksKeepsItsPositionWithinTheNewEnd) {
  list->set_scrollPosition(700);
  float told = -1;
  list->onValueChanged.Add([&](float p) { told = p; });
  for (int i = 5; i < 10; ++i) rows[static_cast<std::size_t>(i)]->SetActive(false);
  events.LayoutCanvases();
  EXPECT_FLOAT_EQ(list->contentHeight(), 500);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 200);
  EXPECT_FLOAT_EQ(told, 200);
  EXPECT_NEAR(ScreenY(4), 440, 1e-3);  // the last row's bottom on the window's bottom
  for (auto* row : rows) row->SetActive(false);
  events.LayoutCanvases();
  EXPECT_FLOAT_EQ(list->contentHeight(), 300);  // never shorter than its window
  EXPECT_EQ(list->maxScroll(), 0);
}

}  // namespace
