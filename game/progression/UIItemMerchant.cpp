/*
 * Shows a merchant's offer and, when clicked, asks the station to open that item's details at the
 * stored price. SetInforItem has to fill the row first, or the click sends the default id and
 * price.
 */
#include "game/progression/UIItemMerchant.h"

#include "game/foundation/UiSet.h"
#include "game/progression/NPCMerchant.h"
#include "game/state/SoundControl.h"

void UIItemMerchant::Awake() {
  if (auto* b = btItem.get()) b->onClick.Add([this] { CLickItem(); });
}

void UIItemMerchant::SetInforItem(int _id, const std::string& _imItem, int _gem, int _Level) {
  if (auto* im = imItem.get()) im->sprite = _imItem;
  Gem = _gem;
  idItem = _id;
  LevelItem = _Level;
  ui::SetText(txtGem, std::to_string(Gem));
}

void UIItemMerchant::CLickItem() {
  if (auto* station = NPCMerchant::Instance()) station->ShowInforEquipment(idItem, Gem);
  PlayClickSound();
}
