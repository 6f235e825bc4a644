#pragma once
// The allies of the scene: the drone trailing the hero's DronePoint and the toll bridges'
// controllers on the world layout's locks and zones, each with four world-space labels.

#include <memory>

#include "content/WorldLayout.h"
#include "content/data/ContentData.h"
#include "engine/core/World.h"

class PlayerControl;
class Drone;

namespace grimward {

// The drone starts at the DronePoint; its bolts are the data's template with a chasing mover.
Drone& BuildDrone(engine::World& world, const std::shared_ptr<const ContentSet>& content,
                  PlayerControl& hero);

// Adds a BridgeControl to each bridge of the layout (whose WallLock and ColBridge `refs` hold)
// and its labels: the price and the percentage on each side of the wall, above it.
void BuildBridges(engine::World& world, const SceneLayout& layout, const WorldRefs& refs);

}  // namespace grimward
