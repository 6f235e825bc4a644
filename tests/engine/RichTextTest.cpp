#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

TEST(RichText, TagsBecomeRunsAndBrokenTagsStayText) {
  auto runs =
      ParseRichText("Gold <color=#FFD700>+100</color> <size=36><b>now</b></size>", Color::white());
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "Gold ");
  EXPECT_EQ(runs[1].text, "+100");
  EXPECT_NEAR(runs[1].color.g, 215 / 255.0f, 1e-6);
  EXPECT_EQ(runs[2].color, Color::white());
  EXPECT_EQ(runs[3].text, "now");
  EXPECT_TRUE(runs[3].bold);
  EXPECT_EQ(runs[3].size, 36);
  struct Case {
    const char* in;
    const char* shown;
  } cases[] = {{"<color=#12>x</color>", "<color=#12>x</color>"},  // bad colour: all shown
               {"a < b > c", "a < b > c"},
               {"<color=yellow>ok</color>", "ok"},
               {"<b>open", "open"},
               {"</b>", "</b>"}};
  for (auto& c : cases) EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
}
}  // namespace
