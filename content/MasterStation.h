#pragma once
// The master station: its controller on the station's always-active root, its panel's list of
// upgrade rows ("PanelNPC1/List/Content/Row<i>") from master_upgrades.json.

#include "content/data/MasterData.h"
#include "engine/core/World.h"

class NPCControl;

namespace grimward {

NPCControl& BuildMasterStation(engine::World& w, engine::GameObject& station,
                               engine::GameObject& panel, const MasterData& data);

// The row template (its widgets placed on a 1180 x 78 cell).
engine::Prefab MasterRowPrefab();

}  // namespace grimward
