/*
 * Tells the backpack, if there is one, whenever the panel is enabled.
 */
#include "game/progression/UIEquipmentPanel.h"

#include "game/progression/BackpackControl.h"

void UIEquipmentPanel::OnEnable() {
  if (auto* bp = BackpackControl::Instance()) bp->OnPanelOpened();
}
