// On a phone held upright (1080 x 2340) the home panels grow to span the screen's width, so
// their text reads there as on a wide screen or better: each panel spans most of the width,
// stays within the screen, and the median of its texts is drawn taller than on a 1280 x 720
// window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "game/foundation/KeySave.h"
#include "tests/PanelOpeners.h"

namespace {

struct UprightPanels : HomeFixture {
  void Layout(engine::Vec2 screen) {
    auto& events = engine::EventSystem::Of(*world);
    events.screenSize = screen;
    events.LayoutCanvases();
    events.LayoutCanvases();
  }
};

// The heights in pixels of the texts shown under t.
void TextHeights(const engine::Transform& t, std::vector<float>& out) {
  if (!t.gameObject().activeInHierarchy()) return;
  if (auto* l = t.gameObject().GetComponent<engine::Label>(); l && !l->text.empty())
    out.push_back(static_cast<float>(l->fontSize) * std::fabs(t.lossyScale().y));
  for (int i = 0; i < t.childCount(); ++i) TextHeights(t.GetChild(i), out);
}
float Median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

TEST_F(UprightPanels, EachPanelSpansTheWidthAndItsTextIsTallerThanOnAWideWindow) {
  store.SetInt(KeySave::LevelPlayer, 30);  // every station open
  Boot();
  for (const test_panels::Opener& o : test_panels::kOpeners) {
    auto* gc = GameControl::Instance();
    (gc->*o.show)();
    Step();
    engine::GameObject& panel = Obj(std::string("Canvas/") + o.panel);
    ASSERT_TRUE(panel.activeInHierarchy()) << o.panel;
    Layout({1280, 720});
    std::vector<float> wide;
    TextHeights(panel.transform(), wide);
    Layout({1080, 2340});
    std::vector<float> upright;
    TextHeights(panel.transform(), upright);
    const engine::Transform& t = panel.transform();
    const engine::Vec2 s = t.rect->size;
    const engine::Vec3 a = t.TransformPoint({-s.x / 2, -s.y / 2, 0});
    const engine::Vec3 b = t.TransformPoint({s.x / 2, s.y / 2, 0});
    EXPECT_GT(b.x - a.x, 0.9f * 1080) << o.panel << " spans the width";
    EXPECT_GE(a.x, 0) << o.panel;
    EXPECT_LE(b.x, 1080) << o.panel;
    EXPECT_GE(a.y, 0) << o.panel;
    EXPECT_LE(b.y, 2340) << o.panel;
    ASSERT_FALSE(upright.empty()) << o.panel;
    const float m = Median(upright);
    EXPECT_GT(m, Median(wide)) << o.panel;
    // It was drawn at 0.56 of its laid-out size there (a text of 30 at 17 px, 1.6 % of 1080).
    EXPECT_GT(m / 1080, 0.02f) << o.panel << ": " << m << " px";
    panel.SetActive(false);
  }
}

}  // namespace
