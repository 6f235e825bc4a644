// The equipment panel as a player sees it at 1280x720: its texts drawn, its widgets inside the
// panel and clear of each other and of the bars, every piece drawn with its picture, and a
// backpack longer than its window scrolls by the wheel.
#include <algorithm>
#include <vector>

#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "content/SpriteNames.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/progression/BackpackControl.h"

namespace {

// Boxes may share an edge or cross by up to half a pixel without counting as overlapping, which
// absorbs rounding in the layout. With a.x1 at 100, a box starting at 99.6 is still clear of it.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.x0 < b.x1 - 0.5f && b.x0 < a.x1 - 0.5f && a.y0 < b.y1 - 0.5f && b.y0 < a.y1 - 0.5f;
}
// The inner box may stick out by half a pixel on each side.
bool Inside(const ScreenBox& in, const ScreenBox& out) {
  return in.x0 >= out.x0 - 0.5f && in.x1 <= out.x1 + 0.5f && in.y0 >= out.y0 - 0.5f &&
         in.y1 <= out.y1 + 0.5f;
}

// Buys pieces through the live BackpackControl, opens panels by clicks and then measures both
// widget boxes and drawn pixels. Pixel counts need a Frame after the last click, or they would
// read the picture from before it.
class EquipmentScreen : public HomeGlTest {
 protected:
  BackpackControl& bp() { return *BackpackControl::Instance(); }
  void Fill(int pieces) {
    int n = static_cast<int>(bp().dataDefault.size());
    // Walks through the default pieces in turn and starts over after the last, while the second
    // argument cycles through 1, 2 and 3. Forty pieces therefore repeat pieces if there are fewer
    // than forty defaults.
    for (int i = 0; i < pieces; ++i) bp().BuyItem(i % n, 1 + i % 3);
  }
  int WhiteIn(const ScreenBox& b) { return Count(b.x0, b.y0, b.x1, b.y1, Whiteish); }
  ScreenBox At(const std::string& path) { return Box(*home.world, path.c_str()); }
};

TEST_P(EquipmentScreen, TheTextsDrawAndNothingOverlapsOrLeavesThePanel) {
  Fill(30);
  home.Click("Canvas/PanelButtonMenu/Equipment");
  Frame();
  if (!gles()) Shot("panel-equipment", 1280, 720);
  const std::string p = "Canvas/PanelEquipment/";
  ScreenBox panel = At("Canvas/PanelEquipment");
  for (const char* bar : {"Canvas/TopBar", "Canvas/PanelButtonMenu"})
    EXPECT_FALSE(Overlap(panel, At(bar))) << bar;
  // The panel's own widgets: inside it and clear of each other.
  std::vector<std::string> parts = {"txtTitle", "HeroView",          "txtBackpack", "Backpack",
                                    "BtClose",  "btShowInforHeroes", "btMerge"};
  // One slot widget is expected for each item type, named after it, so a new type without its slot
  // in the panel fails here.
  for (int k = 0; k < EnumCount<typeItem>(); ++k)
    parts.push_back("Slot" + std::string(EnumName(static_cast<typeItem>(k))));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    ScreenBox a = At(p + parts[i]);
    EXPECT_TRUE(Inside(a, panel)) << parts[i];
    // Starting at i + 1 compares each pair once and never a widget with itself.
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(Overlap(a, At(p + parts[j]))) << parts[i] << " / " << parts[j];
  }
  for (const char* text : {"txtTitle", "txtBackpack", "btMerge", "btShowInforHeroes", "BtClose"})
    EXPECT_GT(WhiteIn(At(p + text)), 30) << text << ": no text drawn";
  // Every cell in the window shows its piece's picture, not a flat square.
  engine::Transform& cells = home.Obj(p + "Backpack/Content").transform();
  ScreenBox window = At(p + "Backpack");
  int seen = 0;
  for (int i = 0; i < cells.childCount(); ++i) {
    engine::Transform& cell = cells.GetChild(i);
    ScreenBox b = Box(cell);
    // Cells cut off by the window's edge or switched off are skipped, since only a fully visible
    // picture can be judged.
    if (!cell.gameObject().activeSelf() || !Inside(b, window)) continue;
    const auto* icon = cell.Find("imItem")->gameObject().GetComponent<engine::Image>();
    EXPECT_NE(grimward::SpriteFor(icon->sprite), grimward::SpriteIcon::None) << icon->sprite;
    ScreenBox pic = Box(*cell.Find("imItem"));
    // At most half of the picture may be white: a 40 by 40 icon has to stay below 800 white
    // pixels.
    EXPECT_LT(WhiteIn(pic), pic.w() * pic.h() / 2) << "a white square at cell " << i;
    ++seen;
  }
  // Keeps the loop from passing with few or no cells checked.
  EXPECT_GE(seen, 12);
}

TEST_P(EquipmentScreen, APiecesStatsAndTheSellQuestionDrawOverTheGrid) {
  Fill(3);
  home.Click("Canvas/PanelButtonMenu/Equipment");
  home.Click("Canvas/PanelEquipment/Backpack/Content/Cell0");
  Frame();
  if (!gles()) Shot("panel-equipment-piece", 1280, 720);
  const std::string info = "Canvas/PanelEquipment/PanelInforEquipment/";
  ScreenBox box = At("Canvas/PanelEquipment/PanelInforEquipment");
  EXPECT_TRUE(Inside(box, At("Canvas/PanelEquipment")));
  EXPECT_FALSE(Overlap(box, At("Canvas/PanelEquipment/BtClose")));
  for (const std::string& text :
       {info + "txtNameInforEquipment", info + "txtLvIFEquipment",
        info + "PnbtInforEquipment/btUsedEquipment", info + "PnbtInforEquipment/btSellEquipment",
        info + "ParentPropertiesE/Row0"}) {
    // Parts that are switched off for this piece are allowed to be missing; only those showing
    // must draw their text.
    if (!home.world->Find(text)->activeInHierarchy()) continue;
    EXPECT_GT(WhiteIn(At(text)), 20) << text;
  }
  home.Click(info + "PnbtInforEquipment/btSellEquipment");
  Frame();
  if (!gles()) Shot("panel-equipment-sell", 1280, 720);
  const std::string confirm = "Canvas/PanelEquipment/PanelConfirmDestroy/";
  EXPECT_GT(WhiteIn(At(confirm + "txtGemSell")), 60);
  EXPECT_FALSE(
      Overlap(At(confirm + "btOkSellEquipment"), At(confirm + "btCancelDestroyEquipment")));
  // Both the question and the piece's box are closed again before the merge strip is opened.
  home.Click(confirm + "btCancelDestroyEquipment");
  home.Click(info + "btCloseInforEquipment");
  // The merge strip and the hero's stats.
  home.Click("Canvas/PanelEquipment/btMerge");
  Frame();
  if (!gles()) Shot("panel-equipment-merge", 1280, 720);
  for (const char* b : {"btFastMerge", "btBackFastMerge", "txtMerge"})
    EXPECT_GT(WhiteIn(At(std::string("Canvas/PanelEquipment/PanelMerge/") + b)), 20) << b;
  home.Click("Canvas/PanelEquipment/PanelMerge/btBackFastMerge");
  home.Click("Canvas/PanelEquipment/btShowInforHeroes");
  Frame();
  if (!gles()) Shot("panel-equipment-hero", 1280, 720);
  const std::string rows = "Canvas/PanelEquipment/pnInforHeroes/ParentPropertiesH/";
  // The rows draw in their stats' colours.
  auto ink = [](Rgb c) { return Brightness(c) > 330; };
  for (const char* row : {"Row0", "Row1"}) {
    ScreenBox r = At(rows + row);
    EXPECT_GT(Count(r.x0, r.y0, r.x1, r.y1, ink), 40) << row;
  }
}

// Forty pieces fill Cell0 to Cell39, more than the window holds. The last cell has to start out
// below the window and end up inside it.
TEST_P(EquipmentScreen, ABackpackLongerThanItsWindowScrollsByTheWheel) {
  Fill(40);
  home.Click("Canvas/PanelButtonMenu/Equipment");
  Frame();
  const std::string grid = "Canvas/PanelEquipment/Backpack";
  auto* list = home.Obj(grid).GetComponent<engine::ScrollView>();
  ASSERT_NE(list, nullptr);
  // Without any scroll range the wheel could not move the list, and the rest would prove nothing.
  ASSERT_GT(list->maxScroll(), 0);
  ScreenBox window = At(grid), last = At(grid + "/Content/Cell39");
  // Screen y grows upwards, so a top edge under the window's bottom edge means the cell is
  // entirely hidden.
  ASSERT_LT(last.y1, window.y0) << "the last cell shows without scrolling";
  engine::EventSystem::Of(*home.world).Scroll({window.cx(), window.cy()}, -50);
  Frame();
  // The box is measured again, because the earlier one holds the position from before the scroll.
  last = At(grid + "/Content/Cell39");
  EXPECT_TRUE(Inside(last, window));
}

INSTANTIATE_TEST_SUITE_P(Contexts, EquipmentScreen, ::testing::Values(false, true), ContextName);

}  // namespace
