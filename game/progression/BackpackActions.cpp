// The backpack's player actions: equip, unequip, sell and merge. Each ends with one save, after
// the gems and both lists are written.

#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/UiSet.h"
#include "game/progression/BackpackControl.h"
#include "game/state/GameControl.h"

using ui::SetActive;
using ui::SetText;

// Serial 0 means no piece was chosen; both panels close either way.
void BackpackControl::ClickUsedItem() {
  if (itemClick != 0) UsedItem(itemClick);
  HidePnConfirmDestroy();
  HideInforEquipment();
}

bool BackpackControl::UsedItem(std::uint64_t serial) {
  int at = backpack::Find(ListDataItemBuy, serial);
  if (at < 0) {
    engine::Log().Warning("UsedItem: the piece is no longer in the backpack; nothing equipped");
    return false;
  }
  // Only picks the log text; Equip is not told whether the slot was taken.
  bool swap = false;
  for (const ReadDataItem& p : ListDataItemUsed)
    swap |= p.typeIT == ListDataItemBuy[static_cast<std::size_t>(at)].typeIT;
  engine::Log().Debug("{}", swap ? "Su Dung Cung Loai" : "Su Dung Khac Loai");
  backpack::Equip(ListDataItemBuy, ListDataItemUsed, serial);
  // Storing sorts the backpack list, and Equip has changed it already, so the index found above
  // must not be used from here on. Both lists are stored before the single Save, which keeps the
  // piece from being saved in both or neither.
  StoreItemBuy();
  StoreItemUsed();
  world().services().store->Save();
  LoadAllItemBuy();
  LoadAllItemUsed();
  return true;
}

void BackpackControl::RemoveItem() {
  int at = backpack::Find(ListDataItemUsed, itemClick);
  if (at >= 0) {
    engine::Log().Debug("Su Dung Cung Loai");
    // The piece is looked up by serial, but Unequip is given its slot type.
    backpack::Unequip(ListDataItemBuy, ListDataItemUsed,
                      ListDataItemUsed[static_cast<std::size_t>(at)].typeIT);
    StoreItemBuy();
    StoreItemUsed();  // with no gun equipped the hero falls back to its default gun
    world().services().store->Save();
    LoadAllItemBuy();
    LoadAllItemUsed();
  }
  HideInforEquipment();
}

void BackpackControl::ShowPnConfirmDestroy() {
  int at = backpack::Find(ListDataItemBuy, itemClick);
  // A piece that is gone is priced as level 1 here; this is display only, since DestroyItem looks
  // the piece up again.
  int level = at >= 0 ? ListDataItemBuy[static_cast<std::size_t>(at)].LvItem : 1;
  SetActive(PanelConfirmDestroy, true);
  SetText(txtGemSell, backpack::SellText(backpack::SellPrice(level)));
  Click();
}

void BackpackControl::HidePnConfirmDestroy() { SetActive(PanelConfirmDestroy, false); }

void BackpackControl::DestroyItem() {
  int at = backpack::Find(ListDataItemBuy, itemClick);
  if (at < 0) {
    engine::Log().Warning("DestroyItem: the piece is no longer in the backpack; nothing sold");
  } else {
    // The price is read before Remove, while the index still points at the piece.
    int price = backpack::SellPrice(ListDataItemBuy[static_cast<std::size_t>(at)].LvItem);
    backpack::Remove(ListDataItemBuy, itemClick);
    if (auto* gc = GameControl::Instance()) gc->ChangeGem(price);
    StoreItemBuy();
    world().services().store->Save();
  }
  // Serials are handed out from 1, so 0 leaves no piece chosen for a later click.
  itemClick = 0;
  LoadAllItemBuy();
  HidePnConfirmDestroy();
  HideInforEquipment();
}

void BackpackControl::ShowFastMerge() {
  SetActive(PanelMerge, true);
  // Each cell is judged by the piece it shows, against the whole backpack. The marks last until
  // HideFastMerge or the next LoadAllItemBuy clears them.
  for (auto& ref : ListItemBuy)
    if (auto* cell = ref.get())
      SetActive(cell->imNotify, backpack::CanMerge(ListDataItemBuy, cell->dataItem));
}

void BackpackControl::HideFastMerge() {
  SetActive(PanelMerge, false);
  for (auto& ref : ListItemBuy)
    if (auto* cell = ref.get()) SetActive(cell->imNotify, false);
}

void BackpackControl::ClickFastMerge() {
  // A result of 0 skips both the save and the redraw.
  if (backpack::FastMerge(ListDataItemBuy) == 0) return;
  SaveItemBuy();
  LoadAllItemBuy();
}
