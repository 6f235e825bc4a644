// The home screen and every panel drawn at the window shapes players use, from 4:3 to 21:9 and a
// portrait phone: the top bar's drawn band touches the screen's top edge and the menu's its
// bottom, and each panel opened by its button or station is drawn whole on the screen, clear of
// both bars. It draws the shipped game; with GRIMWARD_SCREENS set each picture is kept (see
// PanelScreens.h).
#include <string>

#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "game/foundation/KeySave.h"
#include "game/state/GameControl.h"
#include "tests/PanelOpeners.h"

namespace {

struct Shape {
  int w, h;
};
constexpr Shape kShapes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {1080, 2340}};

class ScreenShapes : public HomeGlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // One window that holds every shape.
    renderer.reset();
    window = grimward::GlWindow::Open(2560, 2340, gles());
    ASSERT_TRUE(window);
    renderer = std::make_unique<grimward::gfx::Renderer>(
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(renderer->ok());
    home.SetUp();
    home.store.SetInt(KeySave::LevelPlayer, 30);  // every station open
    // The shipped game, as a player sees it (and as docs/screens shows it).
    engine::Services services;
    services.store = &home.store;
    services.device = &home.device;
    services.audio = &home.audio;
    home.world = std::make_unique<engine::World>(services, 1);
    grimward::RegisterHomeScene(*home.world);
    home.world->LoadScene(grimward::kHomeScene);
    home.Step();
  }
  static std::string Name(const std::string& what, Shape s) {
    return what + "-" + std::to_string(s.w) + "x" + std::to_string(s.h);
  }
};

TEST_P(ScreenShapes, TheBarsKeepToTheScreensEdgesAtEveryShape) {
  for (Shape s : kShapes) {
    Frame(s.w, s.h);
    if (!gles()) Shot(Name("home", s), s.w, s.h);
    ScreenBox top = Box(*home.world, "Canvas/TopBar");
    ScreenBox menu = Box(*home.world, "Canvas/PanelButtonMenu");
    EXPECT_NEAR(top.y1, s.h, 1) << Name("top bar", s);
    EXPECT_LT(menu.y0, 0.05f * static_cast<float>(s.h)) << Name("menu", s);
    EXPECT_GE(menu.y0, 0) << Name("menu", s);
    for (const ScreenBox& b : {top, menu}) {
      EXPECT_GE(b.x0, -1) << Name("bar", s);
      EXPECT_LE(b.x1, static_cast<float>(s.w) + 1) << Name("bar", s);
    }
    // The top bar's band is drawn where it is laid out: darker than the sky just under it.
    EXPECT_LT(Brightness(At(top.cx() + 5, top.y1 - 3)), 600) << Name("top bar", s);
  }
}

TEST_P(ScreenShapes, EveryPanelIsDrawnWholeAndClearOfTheBarsAtEveryShape) {
  for (const test_panels::Opener& o : test_panels::kOpeners) {
    auto* gc = GameControl::Instance();
    home.world->QueueInput([gc, show = o.show] { (gc->*show)(); });
    for (Shape s : kShapes) {
      Frame(s.w, s.h);
      if (!gles() && (s.w == 1280 || s.w == 1080)) Shot(Name(o.panel, s), s.w, s.h);
      const std::string path = std::string("Canvas/") + o.panel;
      ASSERT_TRUE(home.world->Find(path)->activeInHierarchy()) << o.panel;
      ScreenBox p = Box(*home.world, path.c_str());
      EXPECT_TRUE(BoxInside(p, {0, 0, static_cast<float>(s.w), static_cast<float>(s.h)}))
          << Name(o.panel, s);
      for (const char* bar : {"Canvas/TopBar", "Canvas/PanelButtonMenu"})
        EXPECT_FALSE(BoxesOverlap(p, Box(*home.world, bar))) << Name(o.panel, s) << " " << bar;
      // Drawn: the panel's dark frame shows at its corners, inside its edge.
      EXPECT_LT(Brightness(At(p.x0 + 6, p.y0 + 6)), 200) << Name(o.panel, s);
    }
    home.world->Find(std::string("Canvas/") + o.panel)->SetActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, ScreenShapes, ::testing::Values(false, true), ContextName);

}  // namespace
