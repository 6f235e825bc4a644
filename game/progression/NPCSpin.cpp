#include "game/progression/NPCSpin.h"

#include <algorithm>

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/tween/Tween.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/foundation/UiSet.h"
#include "game/progression/BackpackControl.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"
#include "game/state/SoundControl.h"
#include "game/stations/StationBase.h"

using ui::SetActive;
using ui::SetText;

NPCSpin* NPCSpin::Instance() { return engine::Instance<NPCSpin>::get(); }

void NPCSpin::Awake() { engine::Instance<NPCSpin>::ClaimFirst(*this); }

// Going home reloads the scene: the timer carries on from where it was, as it does over a
// pause, instead of restarting from the last quit.
void NPCSpin::OnDestroy() {
  engine::Instance<NPCSpin>::Release(*this);
  // A progress reset wipes the store before its reload: that start stays a first start.
  if (world().services().store->HasKey(KeySave::numSpin)) SaveTime();
}

void NPCSpin::Start() {
  SetActive(EFFocusSpin, false);
  GetSpin();
  RandomValues();
  if (auto* b = btSpin.get()) b->onClick.Add([this] { StartSpin(); });
  CheckUnlock();
}

void NPCSpin::GetSpin() {
  auto& store = *world().services().store;
  // The counts cannot leave their ranges, whatever a save says.
  numSpin = std::clamp(store.GetInt(KeySave::numSpin, spin::kMaxSpin), 0, spin::kMaxSpin);
  timeBonues = std::clamp(static_cast<float>(store.GetInt(KeySave::timeSpin, 180)), 0.0f,
                          spin::kRegainSeconds);
  if (numSpin > spin::kMaxSpin - 1) {
    numSpin = spin::kMaxSpin;
    timeBonues = 0;
  }
}

void NPCSpin::RandomValues() {
  ListItemSpin.clear();
  auto* backpack = BackpackControl::Instance();
  const int items = backpack ? static_cast<int>(backpack->dataDefault.size()) : 0;
  for (std::size_t i = 0; i < ListimSpin.size(); ++i) {
    ListItemSpin.push_back(spin::DealSegment(static_cast<int>(i), items, world().random()));
    ShowSegment(i);
  }
}

void NPCSpin::ShowSegment(std::size_t i) {
  engine::Image* im = ListimSpin[i].get();
  if (!im) return;
  const InforSpin& prize = ListItemSpin[i];
  auto* label = im->gameObject().GetComponentInChildren<engine::Label>(true);
  if (prize.typeSpin == typeSpin::Equid) {
    // Without a backpack the picture stays as it was.
    auto* backpack = BackpackControl::Instance();
    if (backpack && static_cast<std::size_t>(prize.vlSpin) < backpack->dataDefault.size())
      im->sprite = backpack->dataDefault[static_cast<std::size_t>(prize.vlSpin)].imItem;
    if (label) label->text.clear();
    return;
  }
  im->sprite = prize.typeSpin == typeSpin::Gem ? imGem : imKey;
  if (label) label->text = std::to_string(prize.vlSpin);
}

bool NPCSpin::StartSpin() {
  if (isSpin || numSpin <= 0) return false;
  SetActive(EFFocusSpin, false);
  RandomValues();
  const int segments = std::max(1, static_cast<int>(ListItemSpin.size()));
  idSpin = world().random().Range(0, segments);
  if (auto* wheel = ParentSpin.get()) {
    wheel->transform().set_localEulerAngles({0, 0, 0});
    // The wheel is a panel widget and may outlive the station (or the other way round):
    // the prize goes to the station only while it exists.
    engine::Tweens::Of(world()).LocalRotateBy(wheel->transform(), {0, 0, spin::TurnDegrees(idSpin)},
                                              spin::kTurnSeconds, engine::Ease::OutQuad,
                                              [self = engine::RefTo(*this)] {
                                                if (auto* station = self.get()) station->Bonues();
                                              });
  } else {
    engine::Log().Error("NPCSpin: no wheel to turn");
    return false;
  }
  PlayClickSound();
  numSpin -= 1;
  auto& store = *world().services().store;
  store.SetInt(KeySave::numSpin, numSpin);
  store.Save();
  isSpin = true;
  if (auto* missions = MissionsLoginControl::Instance())
    missions->ChangeProcess(typeMission::RotateWheel, 1);
  return true;
}

void NPCSpin::Bonues() {
  SetActive(EFFocusSpin, true);
  if (idSpin >= 0 && idSpin < static_cast<int>(ListItemSpin.size())) {
    const InforSpin prize = ListItemSpin[static_cast<std::size_t>(idSpin)];
    auto& store = *world().services().store;
    switch (prize.typeSpin) {
      case typeSpin::Gem:
        if (auto* game = GameControl::Instance()) game->ChangeGem(prize.vlSpin);
        store.Save();  // gems are stored without a save of their own
        break;
      case typeSpin::Key:
        store.SetInt(KeySave::KeyBox,
                     saved::SaturatingAdd(store.GetInt(KeySave::KeyBox, 0), prize.vlSpin));
        store.Save();
        break;
      case typeSpin::Equid:
        if (auto* backpack = BackpackControl::Instance())
          backpack->BuyItem(prize.vlSpin, 1);  // saves the piece
        else
          engine::Log().Error("NPCSpin: no backpack for the equipment prize");
        break;
    }
  }
  isSpin = false;
}

void NPCSpin::CheckTime() {
  if (timeBonues > 0) {
    timeBonues -= world().time().deltaTime();
    SetText(txtTime, spin::FormatTime(timeBonues));
  } else {
    if (numSpin <= spin::kMaxSpin - 1) {
      numSpin += 1;
      timeBonues = spin::kRegainSeconds;
      auto& store = *world().services().store;
      store.SetInt(KeySave::numSpin, numSpin);
      store.Save();
    }
    SetText(txtTime, "Full !");
  }
  SetText(txtNumSpin, std::to_string(numSpin) + "/10");
}

void NPCSpin::ClickShowSpin() {
  SetActive(panelSpin, true);
  PlayClickSound();
}

void NPCSpin::ClickCloseSpin() {
  SetActive(panelSpin, false);
  PlayClickSound();
}

void NPCSpin::CheckUnlock() {
  // The station's lock, when it has one, decides (it also follows level-ups).
  if (auto* base = gameObject().GetComponent<StationBase>()) {
    base->CheckUnlock();
    isUnlock = base->isUnlock;
    return;
  }
  isUnlock = world().services().store->GetInt(KeySave::LevelPlayer, 0) >= LevelUnlock;
}

void NPCSpin::ShowNPC() {
  CheckUnlock();
  if (!isUnlock) return;
  if (auto* game = GameControl::Instance()) game->ShowNPCWheel();
}

void NPCSpin::SaveTime() {
  auto& store = *world().services().store;
  store.SetInt(KeySave::timeSpin, static_cast<int>(std::max(0.0f, timeBonues)));
  store.Save();
}

// Phones stop apps without a quit, and a window that loses focus pauses: keep the timer then.
void NPCSpin::OnApplicationPause(bool paused) {
  if (paused) SaveTime();
}
