/*
 * Keeps the dragons' saved records in step with the scene's pets and the panel's rows. Start loads
 * the records, builds the rows and shows the dragon in use. After that, unlocking, upgrading and
 * choosing a dragon each change a record, save the list, refresh the rows and place the dragon
 * again where needed. Records and pets are matched by index, so reordering ListDragon would hand
 * saved progress to the wrong dragon.
 */
#include "game/allies/NPCBulletBot.h"

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "game/allies/PetDragonControl.h"
#include "game/allies/UIUpgradeDragon.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/foundation/Singleton.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"
#include "game/stations/StationLinks.h"

using engine::GameObject;

NPCBulletBot* NPCBulletBot::Instance() { return engine::Instance<NPCBulletBot>::get(); }

void NPCBulletBot::Awake() {
  engine::Instance<NPCBulletBot>::ClaimFirst(*this);
  // The lock is checked again after every level-up.
  engine::Ref<NPCBulletBot> self = engine::RefTo(*this);
  // The hook holds a reference instead of the bare pointer, so a call that comes after the station
  // is gone does nothing.
  levelHook_ = StationLinks::AddLevelUp([self] {
    if (auto* s = self.get()) s->CheckUnlock();
  });
}

void NPCBulletBot::OnDestroy() { StationLinks::RemoveLevelUp(levelHook_); }

// The order matters: the records must be loaded before the rows and CheckAddDragon read them, and
// ListPosDragon must be filled before a dragon is given its point beside the hero.
void NPCBulletBot::Start() {
  ListPosDragon.clear();
  if (PlayerControl* hero = Player.get()) ListPosDragon = hero->PosPets;
  GetInforDragon();
  AddAllItemUI();
  HideAllDragon();
  CheckAddDragon();
  CheckUnlock();
}

void NPCBulletBot::GetInforDragon() {
  // The pets' authored records, in pet order.
  std::vector<InforDragon> defaults;
  for (std::size_t i = 0; i < ListDragon.size(); ++i) {
    InforDragon d = ListDragon[i] ? ListDragon[i]->infor : InforDragon{};
    // The index replaces any authored id, because CheckAddDragon later passes idDragon to
    // AddDragon as an index into both lists.
    d.idDragon = static_cast<int>(i);
    // The authored data cannot put a dragon in use; only UseDragon sets the mark.
    d.PosAddDragon = {};
    defaults.push_back(d);
  }
  auto& store = *world().services().store;
  // This test only decides whether to log. LoadOrCreateList gets the same key and default and
  // supplies the list itself.
  if (store.GetString(KeySave::DataDragons, saved::kNull) == saved::kNull)
    engine::Log().Debug("tao moi data Dragon");
  ListDataDragons = saved::LoadOrCreateList<InforDragon>(store, KeySave::DataDragons, saved::kNull,
                                                         [&] { return defaults; });
  engine::Log().Debug("lay du lieu data Dragon");
  // A pet added since the save gets its record; records past the pets stay as they are.
  if (pets::JoinByIndex(ListDataDragons, defaults)) SaveDragons();
}

// The pointer leads into ListDataDragons, so it must not be kept across anything that grows or
// replaces the list. An id out of range gives null.
InforDragon* NPCBulletBot::Record(int id) {
  if (id < 0 || id >= static_cast<int>(ListDataDragons.size())) return nullptr;
  return &ListDataDragons[static_cast<std::size_t>(id)];
}

// An id without a record counts as locked.
bool NPCBulletBot::IsLocked(int id) const {
  return id < 0 || id >= static_cast<int>(ListDataDragons.size()) ||
         ListDataDragons[static_cast<std::size_t>(id)].Locked();
}

void NPCBulletBot::SaveDragons() {
  saved::WriteList(*world().services().store, KeySave::DataDragons, ListDataDragons);
}

// Meant to run once, since rows are added to ListItem without emptying it first.
void NPCBulletBot::AddAllItemUI() {
  GameObject* parent = ParentItem.get();
  if (!parent || !prItemUIDragon.build) return;
  // Records kept for pets the scene does not have get no row, as there is no icon or frame colour
  // to show for them.
  std::size_t rows = std::min(ListDataDragons.size(), ListDragon.size());
  for (std::size_t i = 0; i < rows; ++i) {
    GameObject& row = world().Instantiate(prItemUIDragon, &parent->transform());
    row.name = "Row" + std::to_string(i);
    row.transform().set_localScale({1, 1, 1});
    auto* ui = row.GetComponent<UIUpgradeDragon>();
    if (!ui) continue;
    ui->station = engine::RefTo(*this);
    ui->BindButtons();
    ListItem.push_back(engine::RefTo(*ui));
  }
  ReloadData();
}

void NPCBulletBot::ReloadData() {
  for (std::size_t i = 0; i < ListItem.size() && i < ListDataDragons.size(); ++i) {
    UIUpgradeDragon* row = ListItem[i].get();
    PetDragonControl* pet = i < ListDragon.size() ? ListDragon[i].get() : nullptr;
    if (row && pet) row->SetInforItem(ListDataDragons[i], pet->imItem, pet->ColorFrame);
  }
}

void NPCBulletBot::HideAllDragon() {
  for (auto& d : ListDragon)
    if (PetDragonControl* pet = d.get()) pet->gameObject().SetActive(false);
}

// Hiding all of them first makes the previous dragon disappear when another one comes into use.
void NPCBulletBot::CheckAddDragon() {
  HideAllDragon();
  for (const InforDragon& d : ListDataDragons)
    if (d.InUse()) AddDragon(d.idDragon, 0, 0);
}

// Needs both a record and a pet at this index. A missing point does not stop it: the pet is then
// handed null for that place.
void NPCBulletBot::AddDragon(int _idDragon, int _idPosHeroes, int _idPosEgg) {
  InforDragon* rec = Record(_idDragon);
  if (!rec || _idDragon >= static_cast<int>(ListDragon.size())) return;
  PetDragonControl* pet = ListDragon[static_cast<std::size_t>(_idDragon)].get();
  if (!pet) return;
  auto point = [](const std::vector<engine::Ref<GameObject>>& l, int i) -> GameObject* {
    return i >= 0 && i < static_cast<int>(l.size()) ? l[static_cast<std::size_t>(i)].get()
                                                    : nullptr;
  };
  pet->gameObject().SetActive(true);
  pet->SetInforDragon(*rec, point(ListPosDragon, _idPosHeroes), point(ListPosEgg, _idPosEgg));
  CHeckColorEgg(pet->ColorFrame, pet->matEgg);
}

// A dragon without an egg material leaves the egg's present one in place, though the particles
// still take its colour.
void NPCBulletBot::CHeckColorEgg(engine::Color _cl, const engine::MaterialRef& _matEgg) {
  for (auto& p : ListParticleEfect)
    if (auto* ps = p.get()) ps->startColor = _cl;
  if (auto* egg = SkinEgg.get(); egg && _matEgg) egg->material = _matEgg;
}

// A price of 0 is what makes Locked false. The dragon goes into use only if no other is, so a
// later unlock does not push aside the one the player chose.
void NPCBulletBot::UnlockDragon(int id) {
  InforDragon* rec = Record(id);
  if (!rec) return;
  rec->CoinUnlock = 0;
  SaveDragons();
  ReloadData();
  if (CheckFirtUnlock()) UseDragon(id);
}

void NPCBulletBot::UpgradeDragon(int id) {
  InforDragon* rec = Record(id);
  if (!rec || rec->Locked()) return;
  rec->Level += 1;
  // The gain is added to the saved time itself: a 20 s dragon with a timeUpgrade of 4 has 24 s
  // after one upgrade and 28 s after two.
  rec->timeLife += rec->timeUpgrade;
  SaveDragons();
  ReloadData();
  // The pet holds its own copy of the time, so the dragon in use is placed again to receive the
  // new one. This also fills its energy.
  CheckAddDragon();
  if (auto* ml = MissionsLoginControl::Instance()) ml->ChangeProcess(typeMission::UpgradeDragon, 1);
}

void NPCBulletBot::UseDragon(int id) {
  InforDragon* rec = Record(id);
  if (!rec || rec->Locked()) return;
  // Clearing every mark before setting one keeps at most one dragon in use.
  for (InforDragon& d : ListDataDragons) d.PosAddDragon = {};
  rec->PosAddDragon = {1, 0, 0};
  SaveDragons();
  ReloadData();
  CheckAddDragon();
}

// True while no dragon is in use, whether or not some are already unlocked.
bool NPCBulletBot::CheckFirtUnlock() const {
  for (const InforDragon& d : ListDataDragons)
    if (d.InUse()) return false;
  return true;
}

void NPCBulletBot::ShowNPCDragon() {
  if (GameObject* p = PanelNPC.get()) p->SetActive(true);
}

// With no saved level the player counts as level 0.
void NPCBulletBot::CheckUnlock() {
  isUnlock = world().services().store->GetInt(KeySave::LevelPlayer, 0) >= LevelUnlock;
}
