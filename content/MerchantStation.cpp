/*
 * Builds the merchant's panel and hands its widgets to an NPCMerchant on the station's root. The
 * panel holds the captions, the soul count and a four-column list, which stays empty here: the
 * controller gets its content and the offer template. A confirm box is built last and left
 * inactive, with its buttons and texts already linked, so the controller can fill it before
 * showing it.
 */
#include <string>

#include "content/PanelKit.h"
#include "content/StationPanels.h"
#include "game/progression/NPCMerchant.h"

namespace grimward {

using engine::GameObject;
using engine::World;

namespace {

engine::Prefab OfferPrefab() {
  return {"Item", true, [](GameObject& root, World& w) {
            root.transform().rect = engine::RectData{};
            root.transform().rect->size = {270, 170};
            root.AddComponent<engine::Image>().color = kit::kCell;
            auto& cell = root.AddComponent<UIItemMerchant>();
            // The button sits on the root, so the whole cell is the press area; the pictures on it
            // take no presses and cannot block it.
            cell.btItem = engine::RefTo(root.AddComponent<engine::Button>());
            cell.imItem = engine::RefTo(kit::Picture(w, root, "imItem", {0, 38}, {80, 80}, {}));
            cell.txtName = engine::RefTo(kit::Text(w, root, "txtName", {0, -25}, {260, 34}, 24));
            kit::Picture(w, root, "imGem", {-28, -62}, {28, 28}, "icon_gem");
            cell.txtGem = engine::RefTo(kit::Text(w, root, "txtGem", {25, -62}, {70, 30}, 24));
          }};
}

void BuildConfirm(World& w, GameObject& panel, NPCMerchant& m) {
  // The positions below are relative to the centre of this box, not of the panel, so the box can
  // be moved by changing this line alone.
  GameObject& box = kit::Widget(w, panel, "pnConfirm", {0, -30}, {860, 620}, false);
  box.AddComponent<engine::Image>().color = {0.1f, 0.11f, 0.16f, 0.99f};
  m.pnConfirm = box.ref();
  m.txtNameItem = engine::RefTo(kit::Text(w, box, "txtNameItem", {0, 245}, {800, 70}, 48));
  m.imItem = engine::RefTo(kit::Picture(w, box, "imItem", {-260, 60}, {180, 180}, {}));
  m.txtInforItem = engine::RefTo(kit::Text(w, box, "txtInforItem", {130, 60}, {480, 280}, 32));
  kit::Picture(w, box, "imGem", {-150, -140}, {56, 56}, "icon_gem");
  m.txtGemBuy = engine::RefTo(kit::Text(w, box, "txtGemBuy", {-60, -140}, {120, 60}, 40));
  kit::Picture(w, box, "imSoul", {70, -140}, {56, 56}, "icon_soul");
  // The soul price is fixed text with no link in the controller, unlike the gem price beside it.
  kit::Text(w, box, "txtSoulBuy", {140, -140}, {60, 60}, 40, "1");
  m.btBuyItem = engine::RefTo(kit::Tap(w, box, "btBuyItem", {-160, -240}, {260, 90}, "Buy"));
  m.btCloseConfirm =
      engine::RefTo(kit::Tap(w, box, "btCloseConfirm", {160, -240}, {260, 90}, "Cancel"));
}

}  // namespace

NPCMerchant& BuildMerchantStation(World& w, GameObject& station, GameObject& panel) {
  auto& m = station.AddComponent<NPCMerchant>();
  kit::Text(w, panel, "txtTitle", {0, 350}, {700, 80}, 52, "Merchant");
  kit::Text(w, panel, "txtOffer", {-330, 270}, {560, 60}, 32, "Any piece: 150 gems + 1 soul");
  kit::Picture(w, panel, "imSoul", {360, 270}, {64, 64}, "icon_soul");
  m.txtNumSoul = engine::RefTo(kit::Text(w, panel, "txtNumSoul", {460, 270}, {140, 70}, 44));
  // Four cells and three gaps take 4 x 270 + 3 x 20 = 1140 of the 1160 width; three rows take 550
  // of the 560 height, and a fourth scrolls.
  GameObject& content =
      kit::ScrollList(w, panel, "ScrollItems", {0, -85}, {1160, 560}, 4, {270, 170}, {20, 20});
  m.ParentItem = content.ref();
  m.pbItem = OfferPrefab();
  BuildConfirm(w, panel, m);
  return m;
}

}  // namespace grimward
