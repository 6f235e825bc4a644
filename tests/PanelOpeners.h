#pragma once
// Each home panel with the call that opens it as its button or station does, so a panel
// filled on opening shows its rows.

#include "game/state/GameControl.h"

namespace test_panels {

struct Opener {
  const char* panel;
  void (GameControl::*show)();
};

inline constexpr Opener kOpeners[] = {
    {"PanelNPC1", &GameControl::ShowNPC1},
    {"PanelNPCDragon", &GameControl::ShowNPCDragon},
    {"PanelNPCEyed", &GameControl::ShowNPCEyed},
    {"PanelEquipment", &GameControl::ShowEquipment},
    {"PanelNPCGift", &GameControl::ShowNPCGift},
    {"PanelNPCMerchant", &GameControl::ShowNPMerchant},
    {"PanelNPCWheel", &GameControl::ShowNPCWheel},
    {"PanelMision", &GameControl::ShowNPCMision},
    {"PanelHeroes", &GameControl::ShowPanelHeroes},
    {"PanelShop", &GameControl::ShowPanelShop},
    {"PanelSettings", &GameControl::ShowPanelSettings},
};

}  // namespace test_panels
