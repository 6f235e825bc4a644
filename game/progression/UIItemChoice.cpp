/*
 * Keeps the equipped piece and its icon for a slot, draws them with the look shared with the
 * backpack cells, and hands both to the backpack when clicked.
 */
#include "game/progression/UIItemChoice.h"

#include "game/progression/BackpackControl.h"
#include "game/progression/UIItemBuy.h"

void UIItemChoice::Awake() {
  if (auto* b = btItem.get()) b->onClick.Add([this] { ClickItem(); });
}

void UIItemChoice::SetInforButton(const ReadDataItem& _dt, const std::string& _spIT) {
  dataItem = _dt;
  spItem = _spIT;
  ShowPieceLook(_dt.LvItem, _spIT, txtLv, imItem, imFrame, ListFrame);
}

void UIItemChoice::ClickItem() {
  if (auto* bp = BackpackControl::Instance()) bp->ShowInforEquipmentUsed(dataItem, spItem);
}
