// The bot's errand at the equipment panel of the home menu (decisions: BackpackShop.h).

#include <string>

#include "app/shop/BackpackShop.h"
#include "app/shop/Errand.h"
#include "game/progression/BackpackControl.h"

namespace grimward::shop {

namespace {

constexpr const char* kPanel = "Canvas/PanelEquipment";
constexpr const char* kGrid = "Canvas/PanelEquipment/Backpack";

// Copies the lists, so the state stays a snapshot while the game goes on changing its own. Without
// a backpack, present is left as it was.
void ObserveBackpack(engine::World&, ShopState& s) {
  auto* bp = BackpackControl::Instance();
  if (!bp) return;
  s.backpack.present = true;
  s.backpack.buy = bp->ListDataItemBuy;
  s.backpack.used = bp->ListDataItemUsed;
}

// The cell of the first backpack piece alike to the choice.
std::string CellOf(const ShopChoice& c) {
  auto* bp = BackpackControl::Instance();
  if (!bp) return {};
  // A cell's number is the piece's index in this list. Pieces of the same id and level are
  // interchangeable, so the first will do.
  const auto& list = bp->ListDataItemBuy;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].idItem == c.target && list[i].LvItem == c.level)
      return std::string(kGrid) + "/Content/Cell" + std::to_string(i);
  return {};
}

// Tap paths in the order they are pressed. A merge works on the whole backpack and needs no cell,
// while a sale has a confirming button. An empty list means the piece was not found.
std::vector<std::string> BackpackTaps(engine::World&, const ShopChoice& c) {
  const std::string p = std::string(kPanel) + "/";
  if (c.action == "merge")
    return {p + "btMerge", p + "PanelMerge/btFastMerge", p + "PanelMerge/btBackFastMerge"};
  std::string cell = CellOf(c);
  if (cell.empty()) return {};
  if (c.action == "equip")
    return {cell, p + "PanelInforEquipment/PnbtInforEquipment/btUsedEquipment"};
  return {cell, p + "PanelInforEquipment/PnbtInforEquipment/btSellEquipment",
          p + "PanelConfirmDestroy/btOkSellEquipment"};
}

// Replays the choice on a copy of the earlier state and compares the outcome, so ApplyBackpack has
// to match the game's own result, down to the order of the pieces.
bool BackpackDone(const ShopState& before, const ShopState& after, const ShopChoice& c) {
  ShopState expected = before;
  ApplyBackpack(expected, c);
  return after.backpack.buy == expected.backpack.buy &&
         after.backpack.used == expected.backpack.used && after.gems == expected.gems;
}

}  // namespace

Errand BackpackErrand() {
  Errand e;
  e.name = "backpack";
  e.phase = Phase::Home;
  e.openButton = "Canvas/PanelButtonMenu/Equipment";
  e.panel = kPanel;
  e.close = std::string(kPanel) + "/BtClose";
  e.observe = ObserveBackpack;
  e.decide = DecideBackpack;
  e.apply = ApplyBackpack;
  e.taps = BackpackTaps;
  e.done = BackpackDone;
  return e;
}

}  // namespace grimward::shop
