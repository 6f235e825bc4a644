/*
 * Owns the two piece lists from loading to saving. Start loads and checks both, gives every piece
 * a serial, applies the equipment to the hero and then draws the panels. Later changes edit a list
 * in memory, store its text, save once and redraw. The Store functions only write text into the
 * store, while the Save functions also call the store's Save, so an action that touches both lists
 * uses the former and saves at its end.
 */
#include "game/progression/BackpackControl.h"

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "game/enemies/ItemBonues.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/foundation/SavedJson.h"
#include "game/foundation/UiSet.h"
#include "game/hero/HeroLinks.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/progression/PiecesForm.h"
#include "game/state/GameControl.h"
#include "game/state/SoundControl.h"

using engine::GameObject;
using ui::SetActive;
using ui::SetText;

BackpackControl* BackpackControl::Instance() { return engine::Instance<BackpackControl>::get(); }

void BackpackControl::Awake() {
  // A component that does not win the claim must not install the hooks.
  if (!engine::Instance<BackpackControl>::ClaimFirst(*this)) return;
  // The hooks look the instance up on each call instead of capturing this, so they hold no pointer
  // that could outlive the component.
  HeroLinks::backpackBonus = [] {
    auto* bp = Instance();
    return bp ? bp->GetDataBackpack() : InforPlayer{};
  };
  HeroLinks::newbieOffer = [] {
    if (auto* bp = Instance()) bp->CHeckIAPNewBie();
  };
}

void BackpackControl::OnDestroy() {
  // Without this check, destroying a duplicate would cut the hero off from the live backpack.
  if (Instance() != this) return;
  HeroLinks::backpackBonus = nullptr;
  HeroLinks::newbieOffer = nullptr;
  engine::Instance<BackpackControl>::Release(*this);
}

void BackpackControl::Start() {
  // Both lists must be loaded before the views, which draw from them.
  GetInforItemBuy();
  GetInforItemUsed();
  LoadAllItemBuy();
  LoadAllItemUsed();
  LoadAllItemPropertiesEquip();
  LoadAllItemPropertiesHeroes();
  BindButtons();
}

void BackpackControl::BindButtons() {
  // Buttons the scene leaves unset are skipped. The handler captures this, so the component must
  // outlive the buttons' clicks.
  auto bind = [this](const engine::Ref<engine::Button>& b, void (BackpackControl::*f)()) {
    if (auto* button = b.get()) button->onClick.Add([this, f] { (this->*f)(); });
  };
  bind(btCloseInforEquipment, &BackpackControl::HideInforEquipment);
  bind(btSellEquipment, &BackpackControl::ShowPnConfirmDestroy);
  bind(btOkSellEquipment, &BackpackControl::DestroyItem);
  bind(btCancelDestroyEquipment, &BackpackControl::HidePnConfirmDestroy);
  bind(btUsedEquipment, &BackpackControl::ClickUsedItem);
  bind(btMerge, &BackpackControl::ShowFastMerge);
  bind(btFastMerge, &BackpackControl::ClickFastMerge);
  bind(btBackFastMerge, &BackpackControl::HideFastMerge);
  bind(btShowInforHeroes, &BackpackControl::ShowInforHeroes);
  bind(btCloseInforHeroes, &BackpackControl::HideInforHeroes);
  bind(btRemoveEquipmentUsed, &BackpackControl::RemoveItem);
}

void BackpackControl::Click() { PlayClickSound(); }

// ---- loading and saving

void BackpackControl::GiveSerials(std::vector<ReadDataItem>& list) {
  // One counter serves both lists, so a serial names a single piece across them. Every load
  // numbers the pieces anew, replacing any serial they held, so serials mean nothing between
  // sessions.
  for (ReadDataItem& p : list) p.serial = nextSerial_++;
}

std::vector<ReadDataItem> BackpackControl::LoadList(const char* key,
                                                    std::vector<ReadDataItem> fresh,
                                                    bool onePerSlot) {
  auto& store = *world().services().store;
  auto list = saved::LoadOrCreate<backpack::PiecesForm, std::vector<ReadDataItem>>(
      store, key, saved::kNoData, [&fresh] { return fresh; });
  // Sanitize edits the list in place and reports each problem.
  std::vector<std::string> problems;
  if (backpack::Sanitize(list, dataDefault, onePerSlot, problems) > 0) {
    for (const std::string& p : problems) engine::Log().Error("saved \"{}\" {}: dropped", key, p);
    std::string aside = std::string(key) + std::string(saved::kCorruptSuffix);
    // The old text must be copied aside before WriteList overwrites the key with the cleaned list.
    store.SetString(aside, store.GetString(key, saved::kNoData));
    engine::Log().Error("saved \"{}\": {} records dropped; the text is kept as \"{}\"", key,
                        problems.size(), aside);
    saved::WriteList(store, key, list);
  }
  GiveSerials(list);
  return list;
}

void BackpackControl::GetInforItemBuy() {
  ListDataItemBuy = LoadList(KeySave::DataItemBuy, {}, false);
}

void BackpackControl::GetInforItemUsed() {
  std::vector<ReadDataItem> fresh;
  // Configured ids outside the item list are skipped, so a new player may start with fewer pieces
  // or none.
  for (int id : newPlayerEquipped)
    if (id >= 0 && static_cast<std::size_t>(id) < dataDefault.size())
      fresh.push_back(backpack::NewPiece(dataDefault[static_cast<std::size_t>(id)], id, 1));
  ListDataItemUsed = LoadList(KeySave::DataItemUsed, std::move(fresh), true);
  SaveItemUsed();  // applies the equipment to the hero
}

void BackpackControl::StoreItemBuy() {
  // Sorting comes before encoding, so the stored order is also the order the grid shows.
  Arrange();
  engine::Log().Debug("MaxLevel{}", backpack::MaxLevel(ListDataItemBuy));
  world().services().store->SetString(KeySave::DataItemBuy,
                                      backpack::PiecesForm::Encode(ListDataItemBuy));
}

void BackpackControl::StoreItemUsed() {
  // Every store of the equipped list also refreshes the hero, so its stats and gun follow the list
  // without a separate call.
  ApplyToHero();
  world().services().store->SetString(KeySave::DataItemUsed,
                                      backpack::PiecesForm::Encode(ListDataItemUsed));
}

void BackpackControl::SaveItemBuy() {
  StoreItemBuy();
  world().services().store->Save();
}

void BackpackControl::SaveItemUsed() {
  StoreItemUsed();
  world().services().store->Save();
}

void BackpackControl::ApplyToHero() {
  auto* hero = PlayerControl::Instance();
  if (!hero) return;
  // The hero gets the equipment bonus through the HeroLinks hook, so ListDataItemUsed must already
  // be changed when this runs.
  hero->UpdateInforPlayer();
  bool gun = false;
  for (const ReadDataItem& p : ListDataItemUsed) {
    if (p.typeIT != static_cast<int>(typeItem::Gun)) continue;
    // The index is not checked here: it relies on loading having dropped unknown ids and on
    // BuyItem refusing them.
    const DataItem& item = dataDefault[static_cast<std::size_t>(p.idItem)];
    engine::Log().Debug("Call CheckGun");
    hero->CheckGun(&item.other, item.NameItem);
    gun = true;
  }
  // A null gun tells the hero to use its default one.
  if (!gun) hero->CheckGun(nullptr);
}

// ---- new pieces

bool BackpackControl::BuyItem(int _id, int _lv) {
  if (_id < 0 || static_cast<std::size_t>(_id) >= dataDefault.size() || _lv < 1) {
    engine::Log().Error("BuyItem({}, {}): no such item or level; nothing added", _id, _lv);
    return false;
  }
  ReadDataItem piece = backpack::NewPiece(dataDefault[static_cast<std::size_t>(_id)], _id, _lv);
  // The serial is set before the piece is copied into the list, because cells and buttons find
  // pieces by it.
  piece.serial = nextSerial_++;
  ListDataItemBuy.push_back(piece);
  SaveItemBuy();
  LoadAllItemBuy();
  if (auto* missions = MissionsLoginControl::Instance())
    missions->ChangeProcess(typeMission::GetEquipment, 1);
  return true;
}

void BackpackControl::BonuesEquipment(engine::Vec3 _Pos) {
  if (dataDefault.empty()) {
    engine::Log().Warning("BonuesEquipment: no items to grant");
    return;
  }
  int id = world().random().Range(0, static_cast<int>(dataDefault.size()));
  // The piece is added and saved before the pickup is spawned. The pickup is only for show:
  // without a pool or a drop the player still owns the piece.
  BuyItem(id, 1);
  auto* pools = PoolSpawn::Instance();
  GameObject* drop = pools ? pools->Spawn(PoolType::ItemBonues) : nullptr;
  if (auto* item = drop ? drop->GetComponent<ItemBonues>() : nullptr)
    item->SetValuesBonuesItem(_Pos, dataDefault[static_cast<std::size_t>(id)].imItem, 1);
}

void BackpackControl::CHeckIAPNewBie() {
  // Hidden first, so each early return below leaves the button off.
  SetActive(btNewbie, false);
  auto* hero = PlayerControl::Instance();
  if (world().services().store->GetInt(KeySave::Tutorial, 0) <= 0 || !hero) return;
  // A roster without a fourth hero has nothing to offer.
  if (hero->ListDataHeroes.size() < 4) return;
  SetActive(btNewbie, !hero->ListDataHeroes[3].isUnlock);
}
