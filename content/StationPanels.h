#pragma once
// The gift, wheel and merchant stations: each controller goes on its station's
// always-active root, and its panel's widgets under the panel the game controller opens.

#include "engine/core/World.h"

class NPCGift;
class NPCSpin;
class NPCMerchant;

namespace grimward {

NPCGift& BuildGiftStation(engine::World& w, engine::GameObject& station, engine::GameObject& panel);
NPCSpin& BuildWheelStation(engine::World& w, engine::GameObject& station,
                           engine::GameObject& panel);
NPCMerchant& BuildMerchantStation(engine::World& w, engine::GameObject& station,
                                  engine::GameObject& panel);

}  // namespace grimward
