/*
 * Fetches the live-widget registry as a module of the given world.
 */
#include "engine/ui/LiveUi.h"

#include "engine/core/World.h"

namespace engine {

LiveUi& LiveUi::Of(World& world) { return world.Module<LiveUi>(); }

}  // namespace engine
