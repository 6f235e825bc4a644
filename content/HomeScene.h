#pragma once
// The home scene: the controllers of the game's spine, the top bar, the home menu, the
// fight bars and end screens, every station and menu panel (inactive until opened), the
// missions panel with its templates, the settings panel, and the sound object that
// outlives reloads.

#include "engine/core/World.h"

namespace grimward {

inline constexpr int kHomeScene = 0;

void BuildHomeScene(engine::World& world);
// Registers the home scene under its build index.
void RegisterHomeScene(engine::World& world);

// The row and tile templates of the missions panel.
engine::Prefab MissionRowPrefab();
engine::Prefab LoginTilePrefab();

}  // namespace grimward
