// The bot's errand at the equipment panel of the home menu (decisions: BackpackShop.h).

#include <cmath>
#include <string>

#include "app/shop/BackpackShop.h"
#include "app/shop/Errand.h"
#include "engine/ui/ScrollView.h"
#include "game/progression/BackpackControl.h"

namespace grimward::shop {

namespace {

constexpr const char* kPanel = "Canvas/PanelEquipment";
constexpr const char* kGrid = "Canvas/PanelEquipment/Backpack";

// The backpack positions a person sees in the grid's window as it stands, without scrolling.
void ShownCells(engine::World& world, BackpackShop& b) {
  engine::GameObject* window = world.Find(kGrid);
  engine::Transform* content = window ? window->transform().Find("Content") : nullptr;
  auto* grid = content ? content->gameObject().GetComponent<engine::GridLayout>() : nullptr;
  auto* scroll = window ? window->GetComponent<engine::ScrollView>() : nullptr;
  if (!grid || !window->transform().rect) return;
  float row = grid->cellSize.y + grid->spacing.y;
  float top = scroll ? scroll->scrollPosition() : 0;
  float height = window->transform().rect->size.y;
  int first = static_cast<int>(std::ceil(top / row));
  int rows = static_cast<int>(std::floor((top + height + grid->spacing.y) / row)) - first;
  int columns = std::max(1, grid->constraintCount);
  b.firstShown = first * columns;
  b.shown = std::max(0, rows) * columns;
}

void ObserveBackpack(engine::World& world, ShopState& s) {
  auto* bp = BackpackControl::Instance();
  if (!bp) return;
  s.backpack.present = true;
  s.backpack.buy = bp->ListDataItemBuy;
  s.backpack.used = bp->ListDataItemUsed;
  ShownCells(world, s.backpack);
}

// The cell of the first backpack piece alike to the choice.
std::string CellOf(const ShopChoice& c) {
  auto* bp = BackpackControl::Instance();
  if (!bp) return {};
  const auto& list = bp->ListDataItemBuy;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].idItem == c.target && list[i].LvItem == c.level)
      return std::string(kGrid) + "/Content/Cell" + std::to_string(i);
  return {};
}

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
