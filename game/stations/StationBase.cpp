#include "game/stations/StationBase.h"

#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/state/GameControl.h"
#include "game/stations/StationLinks.h"

void StationBase::Awake() {
  if (!checkUnlock) isUnlock = true;
  engine::Ref<StationBase> self = engine::RefTo(*this);
  levelHook_ = StationLinks::AddLevelUp([self] {
    if (auto* s = self.get()) s->CheckUnlock();
  });
}

void StationBase::Start() { CheckUnlock(); }

void StationBase::OnDestroy() { StationLinks::RemoveLevelUp(levelHook_); }

void StationBase::CheckUnlock() {
  if (!checkUnlock) {
    isUnlock = true;
    return;
  }
  isUnlock = world().services().store->GetInt(KeySave::LevelPlayer, 0) >= LevelUnlock;
}

void StationBase::OnPlayerEnter() {
  if (!isUnlock || !show) return;
  if (auto* gc = GameControl::Instance()) show(*gc);
}

void StationTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(KeySave::Player)) return;
  if (auto* s = station.get()) s->OnPlayerEnter();
}
