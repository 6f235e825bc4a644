// A widget that follows the screen's shape: an area stretched from its anchored corner over a
// share of the canvas, and a panel that grows on a screen held upright until it fills the
// width (or the height, or its own limit), and stays at its size on a wide one.
#include "engine/ui/ScreenFit.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"

namespace {
using namespace engine;

struct Fitted {
  World world;
  GameObject* canvas = nullptr;
  GameObject* widget = nullptr;
  ScreenFit* fit = nullptr;
  explicit Fitted(Vec2 size) {
    canvas = &world.CreateEmpty("Canvas");
    canvas->AddComponent<Canvas>();
    widget = &world.CreateEmpty("Widget", &canvas->transform());
    widget->transform().rect = RectData{{}, size, {0.5f, 0.5f}};
    fit = &widget->AddComponent<ScreenFit>();
  }
  void Layout(Vec2 screen) {
    auto& events = EventSystem::Of(world);
    events.screenSize = screen;
    events.LayoutCanvases();
  }
  // The widget's box on the screen: x0, y0, x1, y1.
  std::array<float, 4> Box() const {
    const Transform& t = widget->transform();
    const Vec2 s = t.rect->size;
    Vec3 a = t.TransformPoint({-s.x / 2, -s.y / 2, 0}), b = t.TransformPoint({s.x / 2, s.y / 2, 0});
    return {a.x, a.y, b.x, b.y};
  }
};

TEST(ScreenFit, AStretchedAreaKeepsToItsCornerOverItsShareOfTheScreen) {
  struct Case {
    Vec2 screen, anchor;
    std::array<float, 4> box;
  };
  // The canvas fits 1920 x 1080 inside the screen; its rect is the screen in canvas units.
  const Case cases[] = {
      {{1920, 1080}, {0, 0}, {0, 0, 1152, 1080}},
      {{1024, 768}, {0, 0}, {0, 0, 614.4f, 768}},
      {{1080, 2340}, {0, 0}, {0, 0, 648, 2340}},
      {{2560, 1080}, {1, 1}, {1024, 0, 2560, 1080}},  // the upper right
  };
  for (const Case& c : cases) {
    Fitted f({100, 100});
    f.widget->transform().rect->anchor = c.anchor;
    f.fit->stretch = {0.6f, 1};
    f.Layout(c.screen);
    const auto box = f.Box();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[i], c.box[i], 0.5f) << c.screen.x << " " << i;
  }
}

TEST(ScreenFit, APanelGrowsOnAnUprightScreenUntilItFillsTheWidthAndOnlyThere) {
  struct Case {
    Vec2 screen, panel;
    float grow;   // its limit
    float width;  // expected share of the screen's width it spans
  };
  const Case cases[] = {
      {{1080, 2340}, {1300, 800}, 2, 0.96f},                    // fills the width
      {{1080, 2340}, {600, 400}, 2, 600 * 2 * 0.5625f / 1080},  // stops at its limit
      {{1080, 2340}, {1300, 3000}, 2, 1300 * 0.5625f / 1080},   // too tall to grow
      {{1080, 2340}, {1300, 800}, 0, 1300 * 0.5625f / 1080},    // not asked to
      {{1280, 720}, {1300, 800}, 2, 1300 / 1920.0f},            // wide: as laid out
      {{1024, 768}, {1300, 800}, 2, 1300 / 1920.0f},
  };
  for (const Case& c : cases) {
    Fitted f(c.panel);
    f.fit->portraitGrow = c.grow;
    f.Layout(c.screen);
    const auto box = f.Box();
    EXPECT_NEAR((box[2] - box[0]) / c.screen.x, c.width, 0.002f)
        << c.screen.x << "x" << c.screen.y << " panel " << c.panel.x << "x" << c.panel.y;
    EXPECT_NEAR((box[0] + box[2]) / 2, c.screen.x / 2, 0.5f) << "about its centre";
  }
  // Judged by the box it shows, not its own rect (a dialog's backdrop is larger).
  Fitted f({8000, 8000});
  f.fit->portraitGrow = 2;
  f.fit->fits = {760, 420};
  f.Layout({1080, 2340});
  EXPECT_NEAR(f.widget->transform().localScale().x, 2, 1e-5);
}

}  // namespace
