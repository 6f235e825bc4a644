// The master's and the heroes panels as a player sees them at 1280x720: their texts drawn,
// rows and widgets inside the panel, clear of each other and of the bars, every icon a picture.
#include <cstdlib>
#include <string>
#include <vector>

#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "content/SpriteNames.h"
#include "game/foundation/KeySave.h"
#include "game/state/GameControl.h"

namespace {

class ProgressionScreen : public HomeGlTest {
 protected:
  // Hides the fixture's At, which reads a pixel, with one that finds a widget's box by its path. A
  // test here that wants a pixel has to write GlTest::At.
  ScreenBox At(const std::string& path) { return Box(*home.world, path.c_str()); }
  int WhiteIn(const ScreenBox& b) { return Count(b.x0, b.y0, b.x1, b.y1, Whiteish); }
  // Every pair of parts clear of each other and inside the panel, which is clear of the bars.
  void Clear(const std::string& panelPath, const std::vector<std::string>& parts) {
    // Boxes are read from the current layout, so call this after Frame, with the panel already
    // open.
    ScreenBox panel = At(panelPath);
    for (const char* bar : {"Canvas/TopBar", "Canvas/PanelButtonMenu"})
      EXPECT_FALSE(BoxesOverlap(panel, At(bar))) << bar;
    // The inner loop starts at i + 1, so each pair is compared once: the ten parts of the master's
    // panel make 45 comparisons. Part names are paths relative to the panel.
    for (std::size_t i = 0; i < parts.size(); ++i) {
      ScreenBox a = At(panelPath + "/" + parts[i]);
      EXPECT_TRUE(BoxInside(a, panel)) << parts[i];
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(BoxesOverlap(a, At(panelPath + "/" + parts[j])))
            << parts[i] << " / " << parts[j];
    }
  }
};

TEST_P(ProgressionScreen, MasterRowsDrawTheirTextsIconsAndPricesInsideThePanel) {
  // The gold goes into the store first, then GetGold has the controller take it up, and only then
  // does the panel open. The rows choose their button by this sum, so another order or amount
  // changes which button each row shows.
  home.store.SetInt(KeySave::Gold, 150);
  GameControl::Instance()->GetGold();
  GameControl::Instance()->ShowNPC1();
  Frame();
  if (!gles()) Shot("panel-master", 1280, 720);
  const std::string p = "Canvas/PanelNPC1";
  std::vector<std::string> parts = {"txtTitle", "BtClose"};
  for (int i = 0; i < 8; ++i) parts.push_back("List/Content/Row" + std::to_string(i));
  Clear(p, parts);
  for (int i = 0; i < 8; ++i) {
    const std::string row = p + "/List/Content/Row" + std::to_string(i) + "/";
    for (const char* text : {"txtName", "txtLevel", "txtInforItem", "Price/txtCoinUpgrade"})
      EXPECT_GT(WhiteIn(At(row + text)), 15) << row << text << ": no text drawn";
    // With 150 gold only the first row can be paid for, so it shows btUpgrade and the other seven
    // show btnoMoney in its place. Just the button on show is compared with the row's other
    // widgets.
    std::vector<std::string> inRow = {"imItem", "txtName", "txtInforItem", "Price",
                                      i == 0 ? "btUpgrade" : "btnoMoney"};
    for (std::size_t a = 0; a < inRow.size(); ++a)
      for (std::size_t b = a + 1; b < inRow.size(); ++b)
        EXPECT_FALSE(BoxesOverlap(At(row + inRow[a]), At(row + inRow[b])))
            << row << inRow[a] << " / " << inRow[b];
    // A sprite name with no picture behind it maps to None, which would leave the icon without its
    // drawing even though the widget exists.
    for (const char* icon : {"imItem", "Price/imCoin"}) {
      const auto* im = home.world->Find(row + icon)->GetComponent<engine::Image>();
      EXPECT_NE(grimward::SpriteFor(im->sprite), grimward::SpriteIcon::None) << row << icon;
    }
  }
  // The caption of the one upgrade button on show; the loop above checks its place but not its
  // text.
  EXPECT_GT(WhiteIn(At(p + "/List/Content/Row0/btUpgrade")), 15);
}

TEST_P(ProgressionScreen, HeroesPanelDrawsThePortraitsTheChosenHeroAndItsButtons) {
  home.Click("Canvas/PanelButtonMenu/Heroes");
  home.Click(
      "Canvas/PanelHeroes/HeroList/ParentItem/Hero1");  // a locked hero: buy and upgrade show
  Frame();
  if (!gles()) Shot("panel-heroes", 1280, 720);
  const std::string p = "Canvas/PanelHeroes";
  std::vector<std::string> parts = {"txtTitle",     "HeroView", "txtName",   "txtLevel",
                                    "txtInfor",     "btBuy",    "btUpgrade", "PriceBuy",
                                    "PriceUpgrade", "HeroList", "BtClose"};
  Clear(p, parts);
  for (const char* text : {"txtName", "txtLevel", "txtInfor", "btBuy", "btUpgrade",
                           "PriceBuy/txtCoinBuy", "PriceUpgrade/txtCoinUpgrade"})
    EXPECT_GT(WhiteIn(At(p + "/" + text)), 15) << text << ": no text drawn";
  // Each portrait is its own hero's picture: what the four draw differs pixel by pixel.
  std::vector<std::vector<Rgb>> drawn;
  // Takes a 9 by 9 grid of pixels from each portrait, at tenths of its width and height. Starting
  // at 1 and ending at 9 keeps the 81 samples off the border, which the portraits could have in
  // common.
  for (int i = 0; i < 4; ++i) {
    ScreenBox b = At(p + "/HeroList/ParentItem/Hero" + std::to_string(i) + "/imHeroes");
    std::vector<Rgb> samples;
    for (int y = 1; y < 10; ++y)
      for (int x = 1; x < 10; ++x)
        samples.push_back(GlTest::At(b.x0 + b.w() * x / 10, b.y0 + b.h() * y / 10));
    // Compares with the portraits already kept, so the first meets none and the fourth meets
    // three, six pairs in all.
    for (std::size_t j = 0; j < drawn.size(); ++j) {
      int differ = 0;
      // A sample counts as different when its three channel differences add up to more than 60:
      // 30, 20 and 15 make 65 and count, three times 20 does not. Small shading differences are
      // passed over this way, and at least 9 of the 81 samples must differ.
      for (std::size_t k = 0; k < samples.size(); ++k)
        differ += std::abs(samples[k].r - drawn[j][k].r) + std::abs(samples[k].g - drawn[j][k].g) +
                              std::abs(samples[k].b - drawn[j][k].b) >
                          60
                      ? 1
                      : 0;
      EXPECT_GT(differ, 8) << "portraits " << j << " and " << i << " look the same";
    }
    // Kept only after the comparison, or the portrait would be compared with itself and fail.
    drawn.push_back(samples);
  }
  // Clear took HeroList as one part, so the portraits' places within it are checked here.
  for (int i = 0; i < 4; ++i) {
    const std::string portrait = p + "/HeroList/ParentItem/Hero" + std::to_string(i);
    EXPECT_TRUE(BoxInside(At(portrait), At(p + "/HeroList"))) << portrait;
    const auto* im = home.world->Find(portrait + "/imHeroes")->GetComponent<engine::Image>();
    EXPECT_NE(grimward::SpriteFor(im->sprite), grimward::SpriteIcon::None) << portrait;
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, ProgressionScreen, ::testing::Values(false, true), ContextName);

}  // namespace
