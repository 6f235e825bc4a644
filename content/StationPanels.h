#pragma once
// The gift, wheel and merchant stations: each controller goes on its station's
// always-active root, and its panel's widgets under the panel the game controller opens.

#include "engine/core/World.h"

class NPCGift;
class NPCSpin;
class NPCMerchant;
class GameControl;

namespace grimward {

struct StationsBuilt;

NPCGift& BuildGiftStation(engine::World& w, engine::GameObject& station, engine::GameObject& panel);
NPCSpin& BuildWheelStation(engine::World& w, engine::GameObject& station,
                           engine::GameObject& panel);
NPCMerchant& BuildMerchantStation(engine::World& w, engine::GameObject& station,
                                  engine::GameObject& panel);
// Puts the three controllers on their stations' roots, their widgets in the game controller's
// panels, and lets each station open its panel through its controller.
void BuildStationControllers(engine::World& w, const StationsBuilt& st, GameControl& gc);

}  // namespace grimward
