/*
 * Sells pieces for gems and one soul each. Opening the panel fills the cells from the backpack's
 * item list, ShowInforEquipment picks the offer, and ClickBuyItem tests every condition before it
 * spends anything. The store holds the real soul count and numSoul is a copy, so both methods that
 * change it refresh the copy first, write, then refresh it again.
 */
#include "game/progression/NPCMerchant.h"

#include <string>

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/SavedJson.h"
#include "game/foundation/UiSet.h"
#include "game/progression/BackpackControl.h"
#include "game/progression/MerchantRules.h"
#include "game/state/GameControl.h"
#include "game/stations/StationBase.h"

using ui::SetActive;
using ui::SetText;

NPCMerchant* NPCMerchant::Instance() { return engine::Instance<NPCMerchant>::get(); }

void NPCMerchant::Awake() { engine::Instance<NPCMerchant>::ClaimFirst(*this); }

void NPCMerchant::OnDestroy() { engine::Instance<NPCMerchant>::Release(*this); }

void NPCMerchant::Start() {
  CHeckSoul();
  if (auto* b = btBuyItem.get()) b->onClick.Add([this] { ClickBuyItem(); });
  if (auto* b = btCloseConfirm.get()) b->onClick.Add([this] { CloseConfirm(); });
}

void NPCMerchant::CHeckSoul() {
  numSoul = world().services().store->GetInt(KeySave::numSoul, 0);
  SetText(txtNumSoul, std::to_string(numSoul));
}

// Keeps the stored count from going below zero. It neither saves nor updates numSoul and the
// label; callers do both.
void NPCMerchant::StoreSoul(int souls) {
  world().services().store->SetInt(KeySave::numSoul, std::max(0, souls));
}

void NPCMerchant::ChangeSoul(int _vl) {
  CHeckSoul();
  // The sum stops at the integer limits instead of wrapping, and StoreSoul floors it: with 3
  // souls, a change of -5 gives -2 and is stored as 0.
  StoreSoul(saved::SaturatingAdd(numSoul, _vl));
  world().services().store->Save();
  CHeckSoul();
}

void NPCMerchant::LoadAllItemMerchant() {
  // The cells are built once and reused on later openings. Without a backpack the list stays
  // empty, so the next opening tries again.
  if (!ListItem.empty()) return;
  auto* backpack = BackpackControl::Instance();
  if (!backpack) {
    engine::Log().Error("NPCMerchant: no backpack, nothing to sell");
    return;
  }
  auto* parent = ParentItem.get();
  for (const DataItem& item : backpack->dataDefault) {
    auto& go = world().Instantiate(pbItem, parent ? &parent->transform() : nullptr);
    go.transform().set_localScale({1, 1, 1});
    go.name = "Item" + std::to_string(item.idItem);
    auto* cell = go.GetComponent<UIItemMerchant>();
    if (!cell) continue;
    cell->SetInforItem(item.idItem, item.imItem, merchant::kGemPrice, merchant::kLevel);
    SetText(cell->txtName, item.NameItem);
    ListItem.push_back(engine::RefTo(*cell));
  }
}

void NPCMerchant::ShowInforEquipment(int _id, int _gem) {
  auto* backpack = BackpackControl::Instance();
  // The id is used as a position in dataDefault, while PriceOf matches it against a cell's idItem.
  // Each item therefore has to sit at the index equal to its idItem, or the piece shown and the
  // price charged would belong to different items.
  if (!backpack || _id < 0 || static_cast<std::size_t>(_id) >= backpack->dataDefault.size()) return;
  SetActive(pnConfirm, true);
  GemBuy = _gem;
  idTarget = _id;
  itemClick = backpack->dataDefault[static_cast<std::size_t>(_id)];
  SetText(txtNameItem, itemClick.NameItem);
  SetText(txtGemBuy, std::to_string(GemBuy));
  if (auto* im = imItem.get()) im->sprite = itemClick.imItem;
  SetText(txtInforItem, merchant::StatsText(itemClick));
}

// The cell's price wins; GemBuy, set when the confirmation opened, serves only when no live cell
// carries the id.
int NPCMerchant::PriceOf(int id) const {
  for (const auto& ref : ListItem)
    if (auto* cell = ref.get(); cell && cell->idItem == id) return cell->Gem;
  return GemBuy;
}

bool NPCMerchant::ClickBuyItem() {
  // A boss may have paid souls since the panel opened.
  CHeckSoul();
  if (numSoul <= 0) return false;
  auto* game = GameControl::Instance();
  auto* backpack = BackpackControl::Instance();
  if (!game || !backpack || idTarget < 0 ||
      static_cast<std::size_t>(idTarget) >= backpack->dataDefault.size())
    return false;
  const int price = PriceOf(idTarget);
  if (game->Gem < price) return false;
  // The soul and the gems are stored here; the backpack's save of the new piece keeps all three.
  StoreSoul(numSoul - 1);
  game->ChangeGem(-price);
  backpack->BuyItem(idTarget, merchant::kLevel);
  SetActive(pnConfirm, false);
  CHeckSoul();
  return true;
}

void NPCMerchant::CloseConfirm() { SetActive(pnConfirm, false); }

void NPCMerchant::ShowNPC() {
  // Goes by the flag as it stands, without calling CheckUnlock, so a caller that needs the current
  // lock state refreshes it first.
  if (!isUnlock) return;
  if (auto* game = GameControl::Instance()) game->ShowNPMerchant();
  LoadAllItemMerchant();
  CHeckSoul();
}

void NPCMerchant::CheckUnlock() {
  // The station's lock, when it has one, decides (it also follows level-ups).
  if (auto* base = gameObject().GetComponent<StationBase>()) {
    base->CheckUnlock();
    isUnlock = base->isUnlock;
    return;
  }
  isUnlock = world().services().store->GetInt(KeySave::LevelPlayer, 0) >= LevelUnlock;
}
