// Strewn ground detail stays off the props a scatter keeps off (no grass on the paving), on
// their turned and scaled footprints, and is otherwise strewn as before.
#include <gtest/gtest.h>

#include <cmath>

#include "content/WorldProps.h"

namespace {

using grimward::ContentSet;
using grimward::PropData;
using grimward::ScatterData;

grimward::TemplateData Flat(float sx, float sz) {
  grimward::TemplateData t;
  t.kind = grimward::TemplateKind::Model;
  grimward::VisualPart part;
  part.mesh = "plane";
  part.size = {sx, 1, sz};
  t.visual.push_back(part);
  return t;
}

// A square slab at the origin, a long strip turned a quarter (it runs along x) and scaled by
// two, and a rug nobody keeps off; tufts strewn all over them.
struct Strewn : ::testing::Test {
  ContentSet c;
  ScatterData tufts;
  void SetUp() override {
    c.templates["slab"] = Flat(2, 2);
    c.templates["strip"] = Flat(1, 4);  // 8 x 2 once turned and scaled
    c.templates["rug"] = Flat(3, 3);
    c.templates["tuft"] = Flat(0.1f, 0.1f);
    c.props.props = {{"slab", {0, 0, 0}}, {"strip", {0, 0, 5}, 90, 2}, {"rug", {-5, 0, -5}}};
    tufts = {"tuft", 1500, {-8, 0, -8}, {8, 0, 8}, 4, {1, 1}, {}};
  }
  static bool OnSlab(const PropData& t) {
    return std::fabs(t.pos.x) <= 1 && std::fabs(t.pos.z) <= 1;
  }
  static bool OnStrip(const PropData& t) {
    return std::fabs(t.pos.x) <= 4 && std::fabs(t.pos.z - 5) <= 1;
  }
  static bool OnRug(const PropData& t) {
    return std::fabs(t.pos.x + 5) <= 1.5f && std::fabs(t.pos.z + 5) <= 1.5f;
  }
  template <class F>
  static int Count(const std::vector<PropData>& v, F on) {
    int n = 0;
    for (const PropData& p : v) n += on(p) ? 1 : 0;
    return n;
  }
};

TEST_F(Strewn, NoCopyFallsOnAPropItKeepsOffWhileTheOthersStillGetTheirs) {
  const auto everywhere = grimward::StrewnCopies(c, tufts);
  ASSERT_EQ(everywhere.size(), 1500u);
  EXPECT_GT(Count(everywhere, OnSlab), 10);
  EXPECT_GT(Count(everywhere, OnStrip), 50);
  tufts.keepOff = {"slab", "strip"};
  const auto kept = grimward::StrewnCopies(c, tufts);
  EXPECT_EQ(Count(kept, OnSlab), 0);
  EXPECT_EQ(Count(kept, OnStrip), 0);
  EXPECT_EQ(Count(kept, OnRug), Count(everywhere, OnRug));
  // Only what lay on the kept-off props went; the rest stand where they stood.
  EXPECT_EQ(kept.size(),
            everywhere.size() - Count(everywhere, OnSlab) - Count(everywhere, OnStrip));
  EXPECT_EQ(kept.front().pos, everywhere.front().pos);
}

// The strip turned a quarter runs along x: a tuft just beyond its unturned ends is on grass.
TEST_F(Strewn, TheFootprintTurnsAndScalesWithItsProp) {
  tufts.keepOff = {"strip"};
  for (const PropData& t : grimward::StrewnCopies(c, tufts)) EXPECT_FALSE(OnStrip(t)) << t.pos.x;
  int besideEnds = 0;
  for (const PropData& t : grimward::StrewnCopies(c, tufts))
    besideEnds +=
        std::fabs(t.pos.x) < 1 && std::fabs(t.pos.z - 5) > 1.2f && std::fabs(t.pos.z - 5) < 2 ? 1
                                                                                              : 0;
  EXPECT_GT(besideEnds, 0);
}

}  // namespace
