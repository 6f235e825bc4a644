// The equipment panel's views: the backpack grid, the slots, the stat rows and the two stats
// panels.

#include "game/foundation/UiSet.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/BackpackControl.h"

using engine::GameObject;
using ui::SetActive;
using ui::SetText;

// Matches cell i to piece i: existing cells are reused, missing ones are made and surplus ones are
// hidden rather than destroyed. With 5 pieces and 8 cells, the first loop handles cells 0 to 4 and
// the second hides 5 to 7.
void BackpackControl::LoadAllItemBuy() {
  GameObject* parent = ParentUIItemBuy.get();
  // A hidden grid is filled when its panel opens (UIEquipmentPanel).
  if (parent && !parent->activeInHierarchy() && !opening_) return;
  std::size_t i = 0;
  for (; i < ListDataItemBuy.size(); ++i) {
    const ReadDataItem& piece = ListDataItemBuy[i];
    // Null covers both an index past the end and a cell object that no longer exists.
    UIItemBuy* cell = i < ListItemBuy.size() ? ListItemBuy[i].get() : nullptr;
    if (!cell) {
      if (!parent || !prUIItemBuy.build) return;
      GameObject& go = world().Instantiate(prUIItemBuy, &parent->transform());
      go.transform().set_localScale({1, 1, 1});
      cell = go.GetComponent<UIItemBuy>();
      if (!cell) return;
      ListItemBuy.push_back(engine::RefTo(*cell));
    }
    // Comes before the skip below, so unchanged cells lose their merge mark too.
    SetActive(cell->imNotify, false);
    // A cell that already shows this very piece stays as it is: a purchase or a sale redraws
    // only the cells whose piece changed, not the whole grid.
    if (cell->gameObject().activeSelf() && cell->dataItem.serial == piece.serial &&
        cell->dataItem == piece)
      continue;
    const DataItem& item = dataDefault[static_cast<std::size_t>(piece.idItem)];
    cell->SetInforItem(piece, item.NameItem, item.imItem);
    cell->gameObject().SetActive(true);
    cell->gameObject().name = "Cell" + std::to_string(i);
  }
  for (; i < ListItemBuy.size(); ++i)
    if (auto* cell = ListItemBuy[i].get()) cell->gameObject().SetActive(false);
}

void BackpackControl::OnPanelOpened() {
  // Lets LoadAllItemBuy fill the grid even if its parent is not yet active in the hierarchy. The
  // flag is cleared straight after, so later calls leave a hidden grid alone again.
  opening_ = true;
  LoadAllItemBuy();
  LoadAllItemUsed();
  opening_ = false;
}

// If several slots share a type, the last one in the list wins; with no match the result is null.
UIItemChoice* BackpackControl::GetButtonChoice(int _type) const {
  UIItemChoice* found = nullptr;
  for (const auto& ref : ListButtonChoice)
    if (auto* slot = ref.get(); slot && static_cast<int>(slot->ItemType) == _type) found = slot;
  return found;
}

void BackpackControl::LoadAllItemUsed() {
  // All slots are hidden first and only those with a piece come back, so a slot emptied by
  // unequipping disappears. A piece whose type has no slot is passed over.
  for (auto& ref : ListButtonChoice)
    if (auto* slot = ref.get()) slot->gameObject().SetActive(false);
  for (const ReadDataItem& piece : ListDataItemUsed) {
    UIItemChoice* slot = GetButtonChoice(piece.typeIT);
    if (!slot) continue;
    slot->SetInforButton(piece, dataDefault[static_cast<std::size_t>(piece.idItem)].imItem);
    slot->gameObject().SetActive(true);
  }
}

namespace {

void AddRows(engine::World& w, const engine::Prefab& prefab, GameObject* parent,
             std::vector<engine::Ref<UIItemProperties>>& rows,
             const std::vector<std::string>& icons, const std::vector<engine::Color>& colours) {
  // Rows are built once: a list that already has rows makes later calls do nothing.
  if (!rows.empty() || !parent || !prefab.build) return;
  // Row k stands for the stat with enum value k. FillRows turns the row index back into the stat,
  // so rows must be added in this order without gaps.
  for (int k = 0; k < EnumCount<typeItemProperties>(); ++k) {
    GameObject& go = w.Instantiate(prefab, &parent->transform());
    go.transform().set_localScale({1, 1, 1});
    go.name = "Row" + std::to_string(k);
    auto* row = go.GetComponent<UIItemProperties>();
    if (!row) return;
    row->ListImItem = icons;
    row->listColor = colours;
    row->SetInforItem(static_cast<typeItemProperties>(k));
    rows.push_back(engine::RefTo(*row));
  }
}

}  // namespace

void BackpackControl::LoadAllItemPropertiesEquip() {
  AddRows(world(), prItemProperties, ParentPropertiesE.get(), ListItemPropertiesEquip, rowIcons,
          rowColours);
}

void BackpackControl::LoadAllItemPropertiesHeroes() {
  AddRows(world(), prItemProperties, ParentPropertiesH.get(), ListItemPropertiesHeroes, rowIcons,
          rowColours);
}

void BackpackControl::FillRows(std::vector<engine::Ref<UIItemProperties>>& rows,
                               const HeroStats& values, const HeroStats& shownWhen) {
  // Two sets of stats are used: shownWhen decides whether a row appears and values supplies its
  // number. For equipment these are the piece's own record and its stats at its level, so a stat
  // recorded as 0 stays hidden whatever the level.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    auto* row = rows[k].get();
    if (!row) continue;
    auto stat = static_cast<typeItemProperties>(k);
    bool shown = backpack::BaseStat(shownWhen, stat) != 0;
    row->gameObject().SetActive(shown);
    if (shown)
      SetText(row->txtInfor, std::string(backpack::StatLabel(stat)) +
                                 std::to_string(backpack::BaseStat(values, stat)));
  }
}

void BackpackControl::ShowInforEquipment(const ReadDataItem& _dt, const std::string& _name,
                                         const std::string& _im) {
  // The panel remembers the serial and not the record, because sorting, equipping or selling can
  // move records within the lists. Each button looks the piece up again.
  itemClick = _dt.serial;
  SetActive(PanelInforEquipment, true);
  SetText(txtNameInforEquipment, _name);
  if (auto* im = imInforEquipment.get()) im->sprite = _im;
  FillRows(ListItemPropertiesEquip, backpack::StatsAtLevel(_dt), _dt);
  SetText(txtLvIFEquipment, "Lv " + std::to_string(_dt.LvItem));
}

void BackpackControl::ShowInforEquipmentBuy(const ReadDataItem& _dt, const std::string& _name,
                                            const std::string& _im) {
  ShowInforEquipment(_dt, _name, _im);
  // The two button groups exclude each other: this one goes with a backpack piece, the other with
  // an equipped one.
  SetActive(PnbtInforEquipment, true);
  SetActive(PnbtInforHeroes, false);
}

void BackpackControl::ShowInforEquipmentUsed(const ReadDataItem& _dt, const std::string& _im) {
  const std::string& name = dataDefault[static_cast<std::size_t>(_dt.idItem)].NameItem;
  ShowInforEquipment(_dt, name, _im);
  SetActive(PnbtInforHeroes, true);
  SetActive(PnbtInforEquipment, false);
}

void BackpackControl::HideInforEquipment() {
  // itemClick is left as it is, so ChosenPiece still finds the piece after the panel closes;
  // DestroyItem clears it on its own.
  SetActive(PanelInforEquipment, false);
  Click();
  SetActive(PnbtInforEquipment, false);
  SetActive(PnbtInforHeroes, false);
}

const ReadDataItem* BackpackControl::ChosenPiece() const {
  // The backpack is searched before the equipped list. The returned pointer refers into a vector,
  // so it must not be kept across a change to either list.
  for (const auto* list : {&ListDataItemBuy, &ListDataItemUsed}) {
    int at = backpack::Find(*list, itemClick);
    if (at >= 0) return &(*list)[static_cast<std::size_t>(at)];
  }
  return nullptr;
}

void BackpackControl::ShowInforHeroes() {
  SetActive(pnInforHeroes, true);
  auto* hero = PlayerControl::Instance();
  // Copies just the HeroStats part of the hero's data; without a hero a default HeroStats stands
  // in.
  HeroStats stats = hero ? static_cast<HeroStats>(hero->dataPlayer) : HeroStats{};
  // The same stats serve as values and as condition, so a stat that is 0 for the hero gets no row.
  FillRows(ListItemPropertiesHeroes, stats, stats);
}

void BackpackControl::HideInforHeroes() { SetActive(pnInforHeroes, false); }
