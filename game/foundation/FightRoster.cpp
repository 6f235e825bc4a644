/*
 * Finds the roster through the world's modules, so callers need only the world.
 */
#include "game/foundation/FightRoster.h"

#include "engine/core/World.h"

FightRoster& FightRoster::Of(engine::World& world) { return world.Module<FightRoster>(); }
