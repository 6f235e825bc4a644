// The tutorial's panels and hint as a player reads them, on a landscape 1280 x 720 window and
// a phone's portrait 1080 x 2340 one: on screen, clear of the menu and the top bar and of each
// other, their text drawn at a readable size and inside its box.
#include <cstdlib>
#include <string>

#include "HomeGlFixture.h"
#include "game/state/Tutorial.h"

namespace {

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{1280, 720}, {1080, 2340}};

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
bool Inside(const ScreenBox& b, int w, int h) {
  return b.x0 >= 0 && b.y0 >= 0 && b.x1 <= static_cast<float>(w) && b.y1 <= static_cast<float>(h);
}
bool In(const ScreenBox& b, int x, int y) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; }

class TutorialScreen : public GlTest {
 protected:
  struct Home : HomeFixture {
    void TestBody() override {}
  } home;

  void SetUp() override {
    GlTest::SetUp();
    // One window that holds both sizes.
    renderer.reset();
    window = grimward::GlWindow::Open(1280, 2340, gles());
    ASSERT_TRUE(window);
    renderer = std::make_unique<grimward::gfx::Renderer>(
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(renderer->ok());
    home.SetUp();
    home.store.DeleteKey("Tutorial");  // a first start
    home.Boot();
  }
  void Shot(const std::string& name, Size s) {
    if (const char* dir = std::getenv("GRIMWARD_SHOTS"))
      grimward::SavePng(std::string(dir) + "/" + name + ".png", s.w, s.h);
  }
  // White pixels of the frame outside its text, picture and button: text that spilled.
  int Spilled(engine::World& w, int panel) {
    ScreenBox frame = Box(w, "Canvas/PanelTutorial");
    std::string p = "Canvas/PanelTutorial/PnUI" + std::to_string(panel);
    ScreenBox text = Box(w, (p + "/txtInfo").c_str());
    ScreenBox picture = Box(w, (p + "/imPicture").c_str());
    ScreenBox next = Box(w, "Canvas/PanelTutorial/BtNext");
    int n = 0;
    for (int y = static_cast<int>(frame.y0); y < static_cast<int>(frame.y1); ++y)
      for (int x = static_cast<int>(frame.x0); x < static_cast<int>(frame.x1); ++x)
        if (!In(text, x, y) && !In(picture, x, y) && !In(next, x, y) && Whiteish(At(x, y))) ++n;
    return n;
  }
};

TEST_P(TutorialScreen, EveryPanelIsReadableOnScreenAndClearOfTheMenuAndTheTopBar) {
  engine::World& w = *home.world;
  Tutorial& t = *Tutorial::Instance();
  for (int step = 0; step <= 4; ++step) {
    for (Size s : kSizes) {
      home.Step();
      Render(w, s.w, s.h);
      Shot("tutorial-step" + std::to_string(step) + "-" + std::to_string(s.w) + "x" +
               std::to_string(s.h),
           s);
      std::string at = "step " + std::to_string(step) + " at " + std::to_string(s.w);
      ScreenBox menu = Box(w, "Canvas/PanelButtonMenu");
      ScreenBox top = Box(w, "Canvas/TopBar");
      const char* shown = step < 4 ? "Canvas/PanelTutorial" : "Canvas/txtKillEnemy";
      ScreenBox box = Box(w, shown);
      EXPECT_TRUE(Inside(box, s.w, s.h)) << at;
      EXPECT_FALSE(Overlap(box, menu)) << at;
      EXPECT_FALSE(Overlap(box, top)) << at;
      const auto& label =
          step < 4
              ? *w.Find(("Canvas/PanelTutorial/PnUI" + std::to_string(step) + "/txtInfo").c_str())
                     ->GetComponent<engine::Label>()
              : *w.Find("Canvas/txtKillEnemy")->GetComponent<engine::Label>();
      // Glyphs at least 20 pixels high at either size.
      float scale = box.w() / static_cast<float>(w.Find(shown)->transform().rect->size.x);
      EXPECT_GE(static_cast<float>(label.fontSize) * scale, 20) << at;
      ScreenBox text = Box(label.transform());
      EXPECT_GT(Count(text.x0, text.y0, text.x1, text.y1, Whiteish), 200) << at << ": no text";
      if (step < 4) {
        EXPECT_EQ(Spilled(w, step), 0) << at << ": text outside its box";
        ScreenBox next = Box(w, "Canvas/PanelTutorial/BtNext");
        EXPECT_FALSE(Overlap(next, text)) << at;
        EXPECT_GT(Count(next.x0, next.y0, next.x1, next.y1, Whiteish), 20) << at;
      } else {
        EXPECT_FALSE(Overlap(box, Box(w, "Canvas/PanelTutorial"))) << at;
      }
    }
    if (step < 4) t.ClickNextTutorial();
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, TutorialScreen, ::testing::Values(false, true), ContextName);

}  // namespace
