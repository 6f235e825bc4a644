#include "game/bosses/BossLoot.h"

#include "game/foundation/KeySave.h"

namespace bosses {

void ChangeSoul(engine::SettingsStore& store, int vl) {
  store.SetInt(KeySave::numSoul, store.GetInt(KeySave::numSoul, 0) + vl);
  store.Save();
}

}  // namespace bosses
