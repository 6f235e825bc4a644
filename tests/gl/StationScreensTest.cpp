// The gift, wheel and merchant panels as a player sees them at 1280x720: every label with
// text is drawn inside its panel with ink under it, no two of them overlap, and every item
// offered shows a picture of the sprite set. GRIMWARD_SCREENS keeps the pictures.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "content/SpriteNames.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/KeySave.h"
#include "game/progression/NPCGift.h"
#include "game/progression/NPCMerchant.h"
#include "game/progression/NPCSpin.h"
#include "game/stations/StationBase.h"

namespace {

// The screen box of a widget, turned or not.
ScreenBox Bounds(const engine::Transform& t) {
  const auto& r = *t.rect;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (float u : {0.0f, 1.0f})
    for (float v : {0.0f, 1.0f}) {
      engine::Vec3 p =
          t.TransformPoint({(u - r.pivot.x) * r.size.x, (v - r.pivot.y) * r.size.y, 0});
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
      y1 = std::max(y1, p.y);
    }
  return {x0, y0, x1, y1};
}

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.x0 < b.x1 - 1 && b.x0 < a.x1 - 1 && a.y0 < b.y1 - 1 && b.y0 < a.y1 - 1;
}

void Labels(engine::GameObject& go, std::vector<engine::Label*>& out) {
  if (!go.activeSelf()) return;
  if (auto* l = go.GetComponent<engine::Label>(); l && !l->text.empty() && go.transform().rect)
    out.push_back(l);
  for (int i = 0; i < go.transform().childCount(); ++i)
    Labels(go.transform().GetChild(i).gameObject(), out);
}

bool Ink(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }

class StationScreens : public HomeGlTest {
 protected:
  void Enter(const char* station) {
    home.Get<StationBase>(std::string("Stations/") + station).OnPlayerEnter();
  }
  // The panel drawn; every label of the part shown checked for place, ink and overlap.
  void Check(const char* panelPath, const std::string& shot, engine::GameObject* part = nullptr) {
    Frame();
    if (!gles()) Shot(shot, 1280, 720);
    engine::GameObject& panel = home.Obj(panelPath);
    ScreenBox pb = Bounds(panel.transform());
    std::vector<engine::Label*> labels;
    Labels(part ? *part : panel, labels);
    ASSERT_GT(labels.size(), 3u) << shot;
    for (engine::Label* l : labels) {
      const std::string what = shot + ": " + l->gameObject().name + " \"" + l->text + "\"";
      ScreenBox b = Bounds(l->transform());
      EXPECT_GE(b.x0, pb.x0 - 1) << what;
      EXPECT_LE(b.x1, pb.x1 + 1) << what;
      EXPECT_GE(b.y0, pb.y0 - 1) << what;
      EXPECT_LE(b.y1, pb.y1 + 1) << what;
      EXPECT_GT(Count(b.x0, b.y0, b.x1, b.y1, Ink), 6) << what << " has no ink";
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = 0; j < i; ++j) {
        // A button's caption lies on the button by design; other labels keep apart.
        if (&labels[i]->gameObject() == &labels[j]->gameObject()) continue;
        EXPECT_FALSE(Overlap(Bounds(labels[i]->transform()), Bounds(labels[j]->transform())))
            << shot << ": " << labels[i]->gameObject().name << " over "
            << labels[j]->gameObject().name;
      }
  }
};

TEST_P(StationScreens, TheGiftGridOpensABoxAndShowsItsReward) {
  home.store.SetInt(KeySave::KeyBox, 12);
  Enter("StationGift");
  Check("Canvas/PanelNPCGift", "panel-gift");
  NPCGift& gift = *NPCGift::Instance();
  ASSERT_EQ(gift.ListUIItem.size(), 4u);
  // A closed box shows its bright box, an open one only the faint one behind it, once the
  // burst of its opening is over.
  const int wrong = gift.inforClick.idGift == 0 ? 1 : 0;
  ScreenBox closed = Bounds(gift.ListUIItem[static_cast<std::size_t>(wrong)]->transform());
  const int shut = Count(closed.x0, closed.y0, closed.x1, closed.y1, Reddish);
  EXPECT_GT(shut, 200);
  home.Click("Canvas/PanelNPCGift/ParentItem/Box" + std::to_string(wrong));
  Check("Canvas/PanelNPCGift", "panel-gift-opening");
  home.Step(48);
  Check("Canvas/PanelNPCGift", "panel-gift-opened");
  EXPECT_LT(Count(closed.x0, closed.y0, closed.x1, closed.y1, Reddish), shut / 4)
      << "an open box still shows its closed picture";
  home.Click("Canvas/PanelNPCGift/ParentItem/Box" + std::to_string(gift.inforClick.idGift));
  Check("Canvas/PanelNPCGift", "panel-gift-reward", gift.PanelComplete.get());
}

TEST_P(StationScreens, TheWheelTurnsForThreeSecondsAndFramesItsResult) {
  Enter("StationWheel");
  Check("Canvas/PanelNPCWheel", "panel-wheel");
  NPCSpin& wheel = *NPCSpin::Instance();
  for (const auto& seg : wheel.ListimSpin)
    EXPECT_TRUE(grimward::IsSpriteName(seg->sprite)) << seg->sprite;
  home.Click("Canvas/PanelNPCWheel/btSpin");
  home.Step(64);
  Frame();
  if (!gles()) Shot("panel-wheel-turning", 1280, 720);
  EXPECT_TRUE(wheel.isSpin);
  home.Step(2 * 64 + 8);
  Check("Canvas/PanelNPCWheel", "panel-wheel-result");
  EXPECT_FALSE(wheel.isSpin);
  // The result's frame is drawn around the winning segment, which now stands under the pointer.
  auto* won = wheel.ListimSpin[static_cast<std::size_t>(wheel.idSpin)].get();
  ScreenBox seg = Bounds(won->transform()), frame = Bounds(wheel.EFFocusSpin->transform());
  EXPECT_NEAR(seg.cx(), frame.cx(), 2);
  EXPECT_NEAR(seg.cy(), frame.cy(), 2);
  auto gold = [](Rgb c) { return c.r > 220 && c.g > 180 && c.b < 90; };
  EXPECT_GT(Count(frame.x0, frame.y0, frame.x1, frame.y1, gold), 100);
}

TEST_P(StationScreens, TheMerchantListsEveryItemWithItsPictureAndConfirmsAPiece) {
  Enter("StationMerchant");
  Check("Canvas/PanelNPCMerchant", "panel-merchant");
  NPCMerchant& m = *NPCMerchant::Instance();
  ASSERT_EQ(m.ListItem.size(), 12u);
  for (const auto& cell : m.ListItem)
    EXPECT_NE(grimward::SpriteFor(cell->imItem->sprite), grimward::SpriteIcon::None)
        << cell->imItem->sprite;
  home.Click("Canvas/PanelNPCMerchant/ScrollItems/Content/Item2");
  Check("Canvas/PanelNPCMerchant", "panel-merchant-confirm", m.pnConfirm.get());
  EXPECT_NE(grimward::SpriteFor(m.imItem->sprite), grimward::SpriteIcon::None);
}

INSTANTIATE_TEST_SUITE_P(Contexts, StationScreens, ::testing::Values(false, true), ContextName);

}  // namespace
