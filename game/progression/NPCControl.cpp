/*
 * Keeps the upgrade levels of the NPC's items, shows them as rows and supplies their combined
 * bonus to the hero through HeroLinks::masterBonus. Start loads and repairs the saved records into
 * npcDatas, then builds the rows from them. UpgradeItem changes a record, saves the list, and
 * refreshes the rows, the hero and the mission count. Records, ListItemNPC and rows are matched by
 * position, so their order must stay the same.
 */
#include "game/progression/NPCControl.h"

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/hero/HeroLinks.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/stations/StationBase.h"

using engine::GameObject;

NPCControl* NPCControl::Instance() { return engine::Instance<NPCControl>::get(); }

void NPCControl::Awake() {
  // An instance that fails the claim leaves here, so it does not replace the bonus hook.
  if (!engine::Instance<NPCControl>::ClaimFirst(*this)) return;
  // Looks the instance up at each call instead of capturing this, and yields an empty bonus when
  // there is none.
  HeroLinks::masterBonus = [] {
    auto* npc = Instance();
    return npc ? npc->GetDataNPC() : InforPlayer{};
  };
}

void NPCControl::OnDestroy() {
  // Only the claimed instance clears the hook; destroying a duplicate leaves the bonus in place.
  if (Instance() != this) return;
  HeroLinks::masterBonus = nullptr;
  engine::Instance<NPCControl>::Release(*this);
}

// The records must be loaded before the rows that show them, and the hero is refreshed last, once
// npcDatas holds the levels the bonus is computed from.
void NPCControl::Start() {
  CheckUnlock();
  GetInforNPC();
  LoadItemUpgrade();
  if (auto* hero = PlayerControl::Instance()) hero->UpdateInforPlayer();
}

void NPCControl::CheckUnlock() {
  auto* station = gameObject().GetComponent<StationBase>();
  // Without a StationBase on the object, the saved player level decides; a missing value counts as
  // 0.
  if (!station) {
    isUnlock = world().services().store->GetInt(KeySave::LevelPlayer, 0) >= LevelUnlock;
    return;
  }
  station->CheckUnlock();
  isUnlock = station->isUnlock;
}

void NPCControl::GetInforNPC() {
  auto& store = *world().services().store;
  // Tested before the load below, which may create the list; the result affects only the log.
  if (store.GetString(KeySave::DataNPC1, saved::kNull) == saved::kNull)
    engine::Log().Debug("tao moi data NpC");
  auto loaded = saved::LoadOrCreateList<InforNPC1>(store, KeySave::DataNPC1, saved::kNull, [this] {
    std::vector<InforNPC1> list;
    for (std::size_t i = 0; i < ListItemNPC.size(); ++i)
      list.push_back(npc_rules::DefaultRecord(static_cast<int>(i), ListItemNPC[i]));
    return list;
  });
  engine::Log().Debug("lay du lieu data NpC");
  std::vector<std::string> notes;
  bool changed = false;
  npcDatas = npc_rules::Join(loaded, ListItemNPC, notes, changed);
  for (const std::string& n : notes) engine::Log().Warning("DataNPC1: {}", n);
  if (changed) {
    // What the repair changed stays readable beside the key.
    std::string aside = std::string(KeySave::DataNPC1) + std::string(saved::kCorruptSuffix);
    // Has to run before WriteList, which overwrites the text being copied.
    store.SetString(aside, store.GetString(KeySave::DataNPC1, saved::kNull));
    engine::Log().Warning("DataNPC1 repaired; the text as loaded is kept as \"{}\"", aside);
    saved::WriteList(store, KeySave::DataNPC1, npcDatas);
  }
}

// i must be a valid position in the rows, npcDatas and ListItemNPC; only a missing row is
// tolerated.
void NPCControl::FillRow(std::size_t i) {
  UIUpgradeNPC* row = listItemUpgrade[i].get();
  if (!row) return;
  const InforNPC1& d = npcDatas[i];
  const ItemNPC1& a = ListItemNPC[i];
  row->SetInforItem(static_cast<int>(i), d.Level, d.MaxLevel, d.vlIncrease, a.typeItem,
                    d.CoinUpgrade, a.imItem, a.NameItem, a.InforItem, a.typeCoin);
}

void NPCControl::LoadItemUpgrade() {
  GameObject* parent = ParentItem.get();
  if (!parent || !prefabItem.build) return;
  for (std::size_t i = 0; i < npcDatas.size(); ++i) {
    GameObject& go = world().Instantiate(prefabItem, &parent->transform());
    go.name = "Row" + std::to_string(i);
    go.transform().set_localScale({1, 1, 1});
    auto* row = go.GetComponent<UIUpgradeNPC>();
    // An empty reference is stored when the prefab has no UIUpgradeNPC, so that later rows keep
    // the same position as their records.
    listItemUpgrade.push_back(row ? engine::RefTo(*row) : engine::Ref<UIUpgradeNPC>{});
    FillRow(i);
  }
}

void NPCControl::ReloadDataItemUpgrade() {
  GameObject* parent = ParentItem.get();
  // With no rows built yet, a reload becomes a first build; otherwise the existing rows are
  // refilled in place.
  if (!parent || parent->transform().childCount() == 0 || listItemUpgrade.empty())
    return LoadItemUpgrade();
  for (std::size_t i = 0; i < npcDatas.size() && i < listItemUpgrade.size(); ++i) FillRow(i);
}

void NPCControl::UpgradeItem(int _id) {
  if (_id < 0 || static_cast<std::size_t>(_id) >= npcDatas.size()) return;
  InforNPC1& d = npcDatas[static_cast<std::size_t>(_id)];
  // At MaxLevel the level stays as it is, while the steps below still run.
  if (d.Level < d.MaxLevel) d.Level += 1;
  // The charge before this call and the level are written by this one save.
  saved::WriteList(*world().services().store, KeySave::DataNPC1, npcDatas);
  ReloadDataItemUpgrade();
  // The bonus comes from npcDatas, so the hero is refreshed after the level has changed.
  if (auto* hero = PlayerControl::Instance()) hero->UpdateInforPlayer();
  if (auto* missions = MissionsLoginControl::Instance())
    missions->ChangeProcess(typeMission::UpgradeMaster, 1);
}

// Computed from the current records at each call, with nothing cached that an upgrade would have
// to reset.
InforPlayer NPCControl::GetDataNPC() const { return npc_rules::Bonus(npcDatas); }
