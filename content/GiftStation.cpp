/*
 * Builds the gift-box screen: a header with level and key count, a grid for the boxes, and a
 * reward panel on top. NPCGift goes on the station object while the widgets go under the separate
 * panel, so the references set here are the link between the two. Boxes and the opening burst are
 * handed over as templates, and none is created here.
 */
#include <string>

#include "content/PanelKit.h"
#include "content/StationPanels.h"
#include "game/foundation/AutoHide.h"
#include "game/progression/NPCGift.h"

namespace grimward {

using engine::Color;
using engine::GameObject;
using engine::World;

namespace {

constexpr Color kClosed{1.0f, 0.82f, 0.3f, 1};
// Less than half opaque, so an opened box looks faded beside the closed ones.
constexpr Color kOpened{0.55f, 0.58f, 0.66f, 0.45f};

engine::Prefab BoxPrefab() {
  return {"Box", true, [](GameObject& root, World& w) {
            root.transform().rect = engine::RectData{};
            // Matches the grid's cellSize in BuildGiftStation; change both together.
            root.transform().rect->size = {150, 150};
            root.AddComponent<engine::Image>().color = kit::kInset;
            auto& box = root.AddComponent<UIItemGift>();
            box.btItem = engine::RefTo(root.AddComponent<engine::Button>());
            // The open box stays behind the closed one's picture.
            kit::Picture(w, root, "imOpen", {0, 0}, {110, 110}, "open_box", kOpened);
            // At 120 against 110 the closed picture covers the open one completely. The item keeps
            // the picture's object, so switching that object off is enough to reveal the open box.
            box.imBox = kit::Picture(w, root, "imBox", {0, 0}, {120, 120}, "box_closed", kClosed)
                            .gameObject()
                            .ref();
          }};
}

engine::Prefab OpenEffectPrefab() {
  return {"EFOpen", false, [](GameObject& root, World&) {
            root.transform().rect = engine::RectData{};
            // Larger than a box of 150, so the burst reaches 10 past each edge.
            root.transform().rect->size = {170, 170};
            auto& image = root.AddComponent<engine::Image>();
            image.sprite = "star_burst";
            image.color = {1, 0.95f, 0.5f, 0.9f};
            // The burst lies over a box and must not take presses while it shows.
            image.raycastTarget = false;
            root.AddComponent<AutoHideObj>().time = 0.6f;
          }};
}

void BuildRewardPanel(World& w, GameObject& panel, NPCGift& gift) {
  // Centred over the box grid and larger than it, so the boxes are hidden while the reward is up.
  GameObject& done = kit::Widget(w, panel, "PanelComplete", {0, -40}, {760, 520}, false);
  done.AddComponent<engine::Image>().color = {0.1f, 0.12f, 0.08f, 0.98f};
  gift.PanelComplete = done.ref();
  kit::Text(w, done, "txtTitle", {0, 180}, {700, 80}, 52, "You found the gift!");
  kit::Picture(w, done, "imGold", {-130, 50}, {72, 72}, "icon_gold");
  gift.txtBnGold = engine::RefTo(kit::Text(w, done, "txtBnGold", {40, 50}, {260, 80}, 48));
  kit::Picture(w, done, "imGem", {-130, -50}, {72, 72}, "icon_gem");
  gift.txtBnGem = engine::RefTo(kit::Text(w, done, "txtBnGem", {40, -50}, {260, 80}, 48));
  gift.btCloseComplete =
      engine::RefTo(kit::Tap(w, done, "btCloseComplete", {0, -180}, {300, 100}, "Collect"));
}

}  // namespace

// Creates a new component and widgets on each call, so it should run once for a station and its
// panel.
NPCGift& BuildGiftStation(World& w, GameObject& station, GameObject& panel) {
  auto& gift = station.AddComponent<NPCGift>();
  kit::Text(w, panel, "txtTitle", {0, 350}, {700, 80}, 52, "Gift boxes");
  gift.txtLevelBox = engine::RefTo(kit::Text(w, panel, "txtLevelBox", {-470, 270}, {280, 70}, 44));
  kit::Picture(w, panel, "imKey", {360, 270}, {64, 64}, "icon_key");
  gift.txtKeyBox = engine::RefTo(kit::Text(w, panel, "txtKeyBox", {470, 270}, {150, 70}, 44));
  // 150 + 16 + 150 = 316, so two boxes fit each way. The column count is left at the layout's
  // default here, and NPCGift also receives the layout itself through GridParent.
  GameObject& grid = kit::Widget(w, panel, "ParentItem", {0, -60}, {316, 316});
  auto& layout = grid.AddComponent<engine::GridLayout>();
  layout.cellSize = {150, 150};
  layout.spacing = {16, 16};
  gift.ParentItem = grid.ref();
  gift.GridParent = engine::RefTo(layout);
  gift.pbItem = BoxPrefab();
  gift.EFOpen = OpenEffectPrefab();
  // Built after the grid so that it stacks above the boxes.
  BuildRewardPanel(w, panel, gift);
  return gift;
}

}  // namespace grimward
