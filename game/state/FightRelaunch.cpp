/*
 * Keeps the request in a static world pointer, which outlasts the scene's components; it is only
 * compared, and Start clears it so one request starts one fight.
 */
#include "game/state/FightRelaunch.h"

#include "engine/core/World.h"
#include "game/state/GameControl.h"

namespace {
const engine::World*& Waiting() {
  static const engine::World* world = nullptr;
  return world;
}
}  // namespace

void FightRelaunch::Request(engine::World& world) {
  Waiting() = &world;
  if (auto* gc = GameControl::Instance()) gc->BackBome();
}

bool FightRelaunch::Pending(const engine::World& world) { return Waiting() == &world; }

void FightRelaunch::Start() {
  if (!Pending(world())) return;
  Waiting() = nullptr;
  StartRoutine(engine::Routine().WaitFrame().Do([] {
    // Checked after the wait, since a fight may have begun meanwhile.
    if (auto* gc = GameControl::Instance(); gc && !gc->isFight) gc->CLickPlay();
  }));
}
