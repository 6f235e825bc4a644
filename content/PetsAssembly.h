#pragma once
// The pets of the home plaza from dragons.json and eyes.json: the dragon station's egg, its
// four dragons (inactive until put in use) and its panel rows; the eye station's home point,
// its eye and its panel. The controllers go on the stations' always-active roots.

#include <memory>

#include "content/StationAssembly.h"
#include "content/data/ContentData.h"
#include "engine/core/World.h"

class NPCBulletBot;
class NPCELaseBot;
class PlayerControl;
class GameControl;

namespace grimward {

// root: the station's root (always active); panel: "PanelNPCDragon".
NPCBulletBot& BuildDragonStation(engine::World& world,
                                 const std::shared_ptr<const ContentSet>& content,
                                 PlayerControl& hero, engine::GameObject& root,
                                 engine::GameObject& panel);
// root: the station's root (always active); panel: "PanelNPCEyed".
NPCELaseBot& BuildEyeStation(engine::World& world, const std::shared_ptr<const ContentSet>& content,
                             PlayerControl& hero, engine::GameObject& root,
                             engine::GameObject& panel);

// Both pet stations on the plaza's station roots, their panels the game controller's; the
// stations' lock (stations.json) also decides when the pets show.
void BuildPetStations(engine::World& world, const std::shared_ptr<const ContentSet>& content,
                      PlayerControl& hero, const StationsBuilt& stations, GameControl& gc);

// A dragon panel row (UIUpgradeDragon and its widgets, laid out).
engine::Prefab DragonRowPrefab();

}  // namespace grimward
