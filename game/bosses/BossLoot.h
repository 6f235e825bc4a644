#pragma once
// Souls a boss kill grants (the equipment goes through the backpack).

#include "engine/services/SettingsStore.h"

namespace bosses {

// Adds souls to the saved count and saves.
void ChangeSoul(engine::SettingsStore& store, int vl);

}  // namespace bosses
