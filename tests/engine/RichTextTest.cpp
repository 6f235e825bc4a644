/*
 * Checks how markup becomes styled runs. ParseRichText takes the text and a base colour and
 * returns runs in reading order, each with its text, colour, size and bold and italic flags;
 * StripRichText gives just the text that is shown. The tables test where a tag is consumed and
 * where it is refused, in which case its characters stay in the text, closing tag included.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

TEST(RichText, TagsBecomeRunsAndBrokenTagsStayText) {
  auto runs =
      ParseRichText("Gold <color=#FFD700>+100</color> <size=36><b>now</b></size>", Color::white());
  // The single space between the two tags is a run of its own, at index 2.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "Gold ");
  EXPECT_EQ(runs[1].text, "+100");
  EXPECT_NEAR(runs[1].color.g, 215 / 255.0f, 1e-6);
  EXPECT_EQ(runs[2].color, Color::white());
  EXPECT_EQ(runs[3].text, "now");
  EXPECT_TRUE(runs[3].bold);
  EXPECT_EQ(runs[3].size, 36);
  // A tag left open is still taken out of the text, but a closing tag with nothing to close is
  // shown as typed.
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

namespace {
TEST(RichText, ColourAndSizeValuesAreReadOrTheTagStaysText) {
  const Color base{0.2f, 0.3f, 0.4f, 1};
  // Six digits give red, green and blue, and eight add alpha: 80 is 128 of 255. Five digits, a
  // letter beyond f, an unknown name and an empty value are refused.
  struct Case {
    const char* in;
    bool tagRead;
    Color color;  // of the inner run, when the tag is read
  } cases[] = {
      {"<color=#ffd700>x</color>", true, {1, 215 / 255.0f, 0, 1}},
      {"<color=#FF000080>x</color>", true, {1, 0, 0, 128 / 255.0f}},
      {"<color=#ffd7g0>x</color>", false, {}},
      {"<color=#fgd700>x</color>", false, {}},
      {"<color=#ffd70>x</color>", false, {}},
      {"<color=orange>x</color>", true, {1, 0.65f, 0, 1}},
      {"<color=purple>x</color>", false, {}},
      {"<color=>x</color>", false, {}},
  };
  for (auto& c : cases) {
    auto runs = ParseRichText(c.in, base);
    if (!c.tagRead) {
      // A refused opening tag takes its closing tag with it, so one run holds the whole input.
      ASSERT_EQ(runs.size(), 1u) << c.in;
      EXPECT_EQ(runs[0].text, c.in);
      EXPECT_EQ(runs[0].color, base) << c.in;
      continue;
    }
    ASSERT_EQ(runs.size(), 1u) << c.in;
    EXPECT_EQ(runs[0].text, "x") << c.in;
    EXPECT_NEAR(runs[0].color.r, c.color.r, 1e-6) << c.in;
    EXPECT_NEAR(runs[0].color.g, c.color.g, 1e-6) << c.in;
    EXPECT_NEAR(runs[0].color.b, c.color.b, 1e-6) << c.in;
    EXPECT_NEAR(runs[0].color.a, c.color.a, 1e-6) << c.in;
  }
  for (const char* bad : {"<size=0>x</size>", "<size=12px>x</size>", "<size=>x</size>"})
    EXPECT_EQ(StripRichText(bad), bad);
}

TEST(RichText, RunsOutsideTagsKeepTheBaseStyle) {
  const Color base{0.2f, 0.3f, 0.4f, 1};
  auto runs = ParseRichText("plain <i>lean</i> <b><color=red>hot</color></b> end", base);
  ASSERT_EQ(runs.size(), 5u);
  for (int i : {0, 2, 4}) {
    EXPECT_FALSE(runs[i].bold) << runs[i].text;
    EXPECT_FALSE(runs[i].italic) << runs[i].text;
    // Size 0 stands for no size tag; a tag that asks for 0 is refused in the test above.
    EXPECT_EQ(runs[i].size, 0) << runs[i].text;
    EXPECT_EQ(runs[i].color, base) << runs[i].text;
  }
  EXPECT_TRUE(runs[1].italic);
  EXPECT_FALSE(runs[1].bold);
  EXPECT_EQ(runs[3].text, "hot");
  EXPECT_TRUE(runs[3].bold);
  EXPECT_EQ(runs[3].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[4].text, " end");
}
}  // namespace
