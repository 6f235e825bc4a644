/*
 * Reads the saved soul count, 0 when absent, adds the amount and stores it at once.
 */
#include "game/bosses/BossLoot.h"

#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"

namespace bosses {

void ChangeSoul(engine::SettingsStore& store, int vl) {
  store.SetInt(KeySave::numSoul, saved::SaturatingAdd(store.GetInt(KeySave::numSoul, 0), vl));
  store.Save();
}

}  // namespace bosses
