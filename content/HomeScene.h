#pragma once
// The home scene: the controllers of the game's spine, the top bar, the home menu, the
// fight bars and end screens, every station and menu panel (inactive until opened), the
// missions panel with its templates, the settings panel, and the sound object that
// outlives reloads.

#include <memory>

#include "content/data/ContentData.h"
#include "engine/core/World.h"

namespace grimward {

inline constexpr int kHomeScene = 0;

// The fight comes from the data (wave tables, enemy types, pools, the world layout and its
// navmesh): the given content, or without one the shipped data built into the program.
void BuildHomeScene(engine::World& world, std::shared_ptr<const ContentSet> content = nullptr);
// Registers the home scene under its build index.
void RegisterHomeScene(engine::World& world, std::shared_ptr<const ContentSet> content = nullptr);

// The row and tile templates of the missions panel.
engine::Prefab MissionRowPrefab();
engine::Prefab LoginTilePrefab();

}  // namespace grimward
