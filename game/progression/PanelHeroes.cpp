/*
 * Drives the hero panel: one button per hero, the chosen hero's stats and prices, and the buy,
 * upgrade and select actions. The hero lists live in PlayerControl; the panel keeps its choice as
 * idTarget, an index into both of them, and resolves it again through Target on each click. After
 * a change the handlers save through PlayerControl and redraw, so info, highlight and preview stay
 * on the same hero.
 */
#include "game/progression/PanelHeroes.h"

#include "game/camera/CamReviewPlayer.h"
#include "game/foundation/UiSet.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/HeroesRules.h"
#include "game/state/GameControl.h"

using ui::SetActive;
using ui::SetText;

namespace {
// Switches the label's parent object, so whatever else sits under that parent appears and
// disappears with the price.
void ShowParent(const engine::Ref<engine::Label>& label, bool on) {
  if (auto* l = label.get())
    if (auto* p = l->transform().parent()) p->gameObject().SetActive(on);
}
}  // namespace

// Each time the panel is enabled it returns to the selected hero, dropping one that was merely
// being looked at.
void PanelHeroes::OnEnable() { ReloadAllItem(); }

void PanelHeroes::LoadAllItemHeroes(const std::vector<engine::Ref<InforHeroes>>& _lHr,
                                    const std::vector<DataHeroes>& _lDt) {
  engine::GameObject* parent = ParentItem.get();
  // The buttons are built once; a call made before the parent or the prefab is set does nothing
  // and can be repeated.
  if (!parent || !pbItemButtonHeroes.build || !ListItemHeroes.empty()) return;
  for (std::size_t i = 0; i < _lHr.size(); ++i) {
    engine::GameObject& go = world().Instantiate(pbItemButtonHeroes, &parent->transform());
    go.name = "Hero" + std::to_string(i);
    go.transform().set_localScale({1, 1, 1});
    auto* item = go.GetComponent<UIItemHeroes>();
    if (!item) continue;
    InforHeroes* model = _lHr[i].get();
    item->SetInfor(static_cast<int>(i), model ? model->imItemHeroes : std::string{}, *this);
    // Models and records are paired by index. A hero with no record yet counts as not selected
    // instead of reading past the end.
    bool selected = i < _lDt.size() && _lDt[i].isSelect;
    item->SetEFClick(selected);
    if (selected && model) SetInforPn(static_cast<int>(i), _lDt[i], *model);
    ListItemHeroes.push_back(engine::RefTo(*item));
  }
}

// Use the results only when this returns true: with a missing model, record is already set
// although the call fails. The record pointer leads into ListDataHeroes itself, so edits reach the
// saved list, but it is valid only until that vector is resized.
bool PanelHeroes::Target(int id, InforHeroes*& model, DataHeroes*& record) {
  model = nullptr;
  record = nullptr;
  auto* hero = PlayerControl::Instance();
  if (!hero || id < 0) return false;
  auto i = static_cast<std::size_t>(id);
  if (i >= hero->ListHeroes.size() || i >= hero->ListDataHeroes.size()) return false;
  model = hero->ListHeroes[i].get();
  record = &hero->ListDataHeroes[i];
  return model != nullptr;
}

void PanelHeroes::Highlight(int id) {
  for (const auto& r : ListItemHeroes)
    if (auto* item = r.get()) item->SetEFClick(item->id == id);
  if (auto* preview = CamReviewPlayer::instance()) preview->SetPLayerReview(id);
}

void PanelHeroes::ReloadAllItem() {
  auto* hero = PlayerControl::Instance();
  if (!hero) return;
  // The first selected record wins; if none is selected, idTarget keeps its earlier value.
  for (std::size_t i = 0; i < hero->ListDataHeroes.size(); ++i)
    if (hero->ListDataHeroes[i].isSelect) {
      idTarget = static_cast<int>(i);
      break;
    }
  Refresh();
}

void PanelHeroes::Refresh() {
  InforHeroes* model = nullptr;
  DataHeroes* record = nullptr;
  if (!Target(idTarget, model, record)) return;
  SetInforPn(idTarget, *record, *model);
  Highlight(idTarget);
}

void PanelHeroes::SetInforPn(int _id, const DataHeroes& _dt, const InforHeroes& _inforDefault) {
  idTarget = _id;
  const int L = _dt.LevelHeroes;
  SetText(txtInfor, heroes_rules::StatsText(_inforDefault.DataHeroes, L));
  SetText(txtName, _inforDefault.NameHeroes);
  SetText(txtLevel, "Lv " + std::to_string(L) + "/" + std::to_string(_dt.MaxLevel));
  SetText(txtCoinBuy, std::to_string(_inforDefault.gemUnlock));
  SetText(txtCoinUpgrade, std::to_string(_inforDefault.gemUnlock));
  SetActive(btBuy, !_dt.isUnlock);
  SetActive(btSelect, _dt.isUnlock && !_dt.isSelect);
  // At the top level, say 5 of 5, the upgrade button goes away, and its price with it.
  SetActive(btUpgrade, _dt.LevelHeroes != _dt.MaxLevel);
  // Each price shows with its button.
  ShowParent(txtCoinBuy, !_dt.isUnlock);
  ShowParent(txtCoinUpgrade, _dt.LevelHeroes != _dt.MaxLevel);
}

void PanelHeroes::ClickItemHeroes(int _idClick) {
  idTarget = _idClick;
  Refresh();
}

void PanelHeroes::ClickBuy() {
  InforHeroes* model = nullptr;
  DataHeroes* record = nullptr;
  auto* gc = GameControl::Instance();
  if (!gc || !Target(idTarget, model, record) || record->isUnlock) return;
  if (gc->Gem < model->gemUnlock) return;
  gc->ChangeGem(-model->gemUnlock);
  record->isUnlock = true;
  // The gems and the record go out in this one save.
  PlayerControl::Instance()->SaveDataHeroes();
  Refresh();
}

void PanelHeroes::CLickUpgrade() {
  InforHeroes* model = nullptr;
  DataHeroes* record = nullptr;
  auto* gc = GameControl::Instance();
  if (!gc || !Target(idTarget, model, record) || !record->isUnlock) return;
  if (gc->Gem < model->gemUnlock || record->LevelHeroes >= record->MaxLevel) return;
  // Each level costs the same gemUnlock as the purchase, so going from level 1 to 4 takes three
  // such payments. The charge comes before SaveDataHeroes so that gems and level are stored
  // together.
  gc->ChangeGem(-model->gemUnlock);
  record->LevelHeroes += 1;
  PlayerControl::Instance()->SaveDataHeroes();
  Refresh();
}

void PanelHeroes::ClickSelect() {
  InforHeroes* model = nullptr;
  DataHeroes* record = nullptr;
  // Only an owned hero can be played.
  if (!Target(idTarget, model, record) || !record->isUnlock) return;
  // Needs no null check, since Target has just succeeded through the same instance.
  auto* hero = PlayerControl::Instance();
  // Rewrites the flag on every record, which leaves exactly one hero selected even if several were
  // marked before.
  for (std::size_t i = 0; i < hero->ListDataHeroes.size(); ++i)
    hero->ListDataHeroes[i].isSelect = static_cast<int>(i) == idTarget;
  hero->SaveDataHeroes();
  ReloadAllItem();
}
