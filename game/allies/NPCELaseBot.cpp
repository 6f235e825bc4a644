/*
 * Runs the eye's upgrade panel and places the eye beside the hero. Start loads the records, fills
 * the labels, puts the first eye in use and binds the three buttons, which all lead to Upgrade.
 * The panel and Upgrade work on record 0 only. LoadAllItemUI stores the prices it shows and
 * Upgrade charges those stored prices, so it has to run again after every change of level.
 */
#include "game/allies/NPCELaseBot.h"

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "game/allies/InforDragon.h"
#include "game/allies/PetEyedControl.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"
#include "game/state/SoundControl.h"
#include "game/stations/StationLinks.h"

using engine::GameObject;

namespace {
// A label that is not set is skipped, so the panel may lack some of them.
void SetText(const engine::Ref<engine::Label>& l, const std::string& t) {
  if (auto* label = l.get()) label->text = t;
}
}  // namespace

NPCELaseBot* NPCELaseBot::Instance() { return engine::Instance<NPCELaseBot>::get(); }

void NPCELaseBot::Awake() {
  engine::Instance<NPCELaseBot>::ClaimFirst(*this);
  // The lock is checked again after every level-up.
  engine::Ref<NPCELaseBot> self = engine::RefTo(*this);
  // Holding a reference lets a level-up that arrives after the station is gone pass without
  // effect.
  levelHook_ = StationLinks::AddLevelUp([self] {
    if (auto* s = self.get()) s->CheckUnlock();
  });
}

void NPCELaseBot::OnDestroy() { StationLinks::RemoveLevelUp(levelHook_); }

void NPCELaseBot::Start() {
  ListPosFlPlayer.clear();
  if (PlayerControl* hero = Player.get()) ListPosFlPlayer = hero->PosPets;
  GetInforEyed();
  LoadAllItemUI();
  HideAllEyed();
  CheckAddEyed();
  // UseEyed clears the other marks and saves, so a stored mark on another eye does not outlast
  // this call. With no records there is nothing to put in use.
  if (!ListDataEyed.empty()) UseEyed(0);
  engine::Ref<NPCELaseBot> self = engine::RefTo(*this);
  // The member pointer lets one handler serve all three buttons, and the reference is checked at
  // each click in case the station is gone.
  auto bind = [&](const engine::Ref<engine::Button>& b, void (NPCELaseBot::*f)()) {
    if (auto* button = b.get())
      button->onClick.Add([self, f] {
        if (auto* s = self.get()) (s->*f)();
      });
  };
  bind(btUpDamage, &NPCELaseBot::UpgradeEyedDamage);
  bind(btUpEnergy, &NPCELaseBot::UpgradeEyedEnergy);
  bind(btUpRecovery, &NPCELaseBot::UpgradeEyedRecovery);
  // After the eye is in use, so a locked station hides it.
  CheckUnlock();
}

void NPCELaseBot::GetInforEyed() {
  std::vector<InforEyed> defaults;
  for (std::size_t i = 0; i < ListEyed.size(); ++i) {
    InforEyed e = ListEyed[i] ? ListEyed[i]->infor : InforEyed{};
    e.idEyed = static_cast<int>(i);
    // The percentages are derived from the authored levels, so a new record cannot start with the
    // two out of step.
    pets::ComputeBn(e);
    e.PosAddEyed = {};
    defaults.push_back(e);
  }
  auto& store = *world().services().store;
  if (store.GetString(KeySave::DataEyed, saved::kNull) == saved::kNull)
    engine::Log().Debug("tao moi data Eyed");
  ListDataEyed = saved::LoadOrCreateList<InforEyed>(store, KeySave::DataEyed, saved::kNull,
                                                    [&] { return defaults; });
  engine::Log().Debug("lay du lieu data Eyed");
  // Records that were already stored are not worked out again here: they keep their saved
  // percentages until Upgrade runs ComputeBn. A changed step therefore does not show in an old
  // save at once.
  if (pets::JoinByIndex(ListDataEyed, defaults)) SaveEyed();
}

void NPCELaseBot::SaveEyed() {
  saved::WriteList(*world().services().store, KeySave::DataEyed, ListDataEyed);
}

void NPCELaseBot::LoadAllItemUI() {
  if (ListDataEyed.empty()) return;
  const InforEyed& e = ListDataEyed[0];
  // The price depends on the line's current level: at level 5 the next one costs 25 × 120 = 3000
  // gold.
  CoinUpDamage = pets::EyeUpgradePrice(e.lvDamage);
  CoinUpEnergy = pets::EyeUpgradePrice(e.lvEnergy);
  CoinUpRecovery = pets::EyeUpgradePrice(e.lvRecovery);
  SetText(txtCoinUpDamage, std::to_string(CoinUpDamage));
  SetText(txtCoinUpEnergy, std::to_string(CoinUpEnergy));
  SetText(txtCoinUpRecovery, std::to_string(CoinUpRecovery));
  SetText(txtLvDamage, "Level " + std::to_string(e.lvDamage));
  SetText(txtLvEnergy, "Level " + std::to_string(e.lvEnergy));
  SetText(txtLvRecovery, "Level " + std::to_string(e.lvRecovery));
  SetText(txtInforEnergy, pets::EyeEnergyText(e.bnEnergy));
  SetText(txtInforDamage, pets::EyeDamageText(e.bnDamage));
  SetText(txtInforRecovery, pets::EyeRecoveryText(e.bnRecovery));
}

void NPCELaseBot::HideAllEyed() {
  for (auto& e : ListEyed)
    if (PetEyedControl* eye = e.get()) eye->gameObject().SetActive(false);
}

void NPCELaseBot::CheckAddEyed() {
  HideAllEyed();
  // The eye takes point 1 beside the hero and the dragon station passes 0; both stations fill
  // their lists from the hero's PosPets, so the two pets get different places.
  for (const InforEyed& e : ListDataEyed)
    if (e.InUse()) AddEyed(e.idEyed, 1, 0);
}

void NPCELaseBot::AddEyed(int _idEyed, int _idPosHeroes, int _idPosEgg) {
  engine::Log().Debug("Call Add Eyed");
  // Both lists are checked because they can differ in length: records are kept even when the scene
  // no longer has their pet.
  if (_idEyed < 0 || _idEyed >= static_cast<int>(ListEyed.size()) ||
      _idEyed >= static_cast<int>(ListDataEyed.size()))
    return;
  PetEyedControl* eye = ListEyed[static_cast<std::size_t>(_idEyed)].get();
  if (!eye) return;
  auto point = [](const std::vector<engine::Ref<GameObject>>& l, int i) -> GameObject* {
    return i >= 0 && i < static_cast<int>(l.size()) ? l[static_cast<std::size_t>(i)].get()
                                                    : nullptr;
  };
  eye->gameObject().SetActive(true);
  eye->SetInforEyed(ListDataEyed[static_cast<std::size_t>(_idEyed)],
                    point(ListPosFlPlayer, _idPosHeroes), point(ListPosEyed, _idPosEgg));
}

// The marks are cleared before one is set, so at most one eye is in use. The lock is not looked at
// here; CheckUnlock hides the eye afterwards if need be.
void NPCELaseBot::UseEyed(int id) {
  if (id < 0 || id >= static_cast<int>(ListDataEyed.size())) return;
  for (InforEyed& e : ListDataEyed) e.PosAddEyed = {};
  ListDataEyed[static_cast<std::size_t>(id)].PosAddEyed = {1, 0, 0};
  SaveEyed();
  CheckAddEyed();
}

// The member pointer picks the level to raise, so the three lines share one path. Gold equal to
// the price is enough. Without GameControl, a record or enough gold it returns before anything has
// changed.
void NPCELaseBot::Upgrade(int price, int InforEyed::*level) {
  GameControl* gc = GameControl::Instance();
  if (!gc || ListDataEyed.empty() || gc->Gold < price) return;
  gc->ChangeGold(-price);
  InforEyed& e = ListDataEyed[0];
  e.*level += 1;
  // Must come before the save and the placing, since both use the percentages as well as the
  // level.
  pets::ComputeBn(e);
  SaveEyed();
  // The pet keeps its own copy of the percentages, so it is placed again to get the new ones. It
  // also starts again with a full pool.
  CheckAddEyed();
  // Brings the stored price up to date before the next click: going from level 1 to 2 raises it
  // from 120 to 480.
  LoadAllItemUI();
  if (auto* s = SoundControl::Instance()) s->PlayClick();
  if (auto* ml = MissionsLoginControl::Instance()) ml->ChangeProcess(typeMission::UpgradeEyed, 1);
}

void NPCELaseBot::UpgradeEyedDamage() { Upgrade(CoinUpDamage, &InforEyed::lvDamage); }
void NPCELaseBot::UpgradeEyedEnergy() { Upgrade(CoinUpEnergy, &InforEyed::lvEnergy); }
void NPCELaseBot::UpgradeEyedRecovery() { Upgrade(CoinUpRecovery, &InforEyed::lvRecovery); }

bool NPCELaseBot::CheckFirtUnlock() const {
  for (const InforEyed& e : ListDataEyed)
    if (e.InUse()) return false;
  return true;
}

// Runs at the end of Start and after level-ups. On an unlocked station each run places the eye
// again, which fills its energy even if the lock did not change.
void NPCELaseBot::CheckUnlock() {
  isUnlock = world().services().store->GetInt(KeySave::LevelPlayer, 0) >= LevelUnlock;
  if (isUnlock)
    CheckAddEyed();
  else
    HideAllEyed();
}
