/*
 * Shows a gift box as closed or opened and passes clicks on a closed one to the gift station.
 */
#include "game/progression/UIItemGift.h"

#include "game/foundation/UiSet.h"
#include "game/progression/NPCGift.h"
#include "game/state/SoundControl.h"

void UIItemGift::Awake() {
  if (auto* b = btItem.get()) b->onClick.Add([this] { ClickItem(); });
}

void UIItemGift::SetInforBOx(int _idbox, bool _isOpened) {
  idBox = _idbox;
  isOpened = _isOpened;
  ui::SetActive(imBox, !isOpened);
  if (auto* b = btItem.get()) b->interactable = !isOpened;
}

void UIItemGift::ClickItem() {
  if (isOpened) return;
  NPCGift* station = NPCGift::Instance();
  // The click sound plays only when the station accepts the box.
  if (!station || !station->ClickBox(*this)) return;
  PlayClickSound();
}
