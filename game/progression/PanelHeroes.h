#pragma once
// The heroes panel: one portrait per hero model; the chosen hero's name, "Lv L/Max", stats
// and prices; buy (unlock), upgrade (a level for the same gems each time) and select (the one
// hero that is played, an owned one only). The roster itself is the hero's ("DataHeroes",
// loaded and saved by PlayerControl); the panel edits its records and asks it to save.
//
// The panel's object is hidden until opened, so the component never wakes before then: the
// assembly binds its buttons and points the hero's heroes-panel slot at it.

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/hero/InforHeroes.h"
#include "game/progression/UIItemHeroes.h"

class PanelHeroes : public engine::Component {
 public:
  engine::Ref<engine::Label> txtName, txtInfor, txtLevel, txtCoinBuy, txtCoinUpgrade;
  engine::Ref<engine::Button> btSelect, btUpgrade, btBuy;
  int idTarget = 0;
  engine::Prefab pbItemButtonHeroes;
  engine::Ref<engine::GameObject> ParentItem;
  std::vector<engine::Ref<UIItemHeroes>> ListItemHeroes;

  void LoadAllItemHeroes(const std::vector<engine::Ref<InforHeroes>>& _lHr,
                         const std::vector<DataHeroes>& _lDt);
  void ReloadAllItem();
  void SetInforPn(int _id, const DataHeroes& _dt, const InforHeroes& _inforDefault);
  void ClickItemHeroes(int _idClick);
  void ClickSelect();
  void ClickBuy();
  void CLickUpgrade();

 protected:
  void OnEnable() override;

 private:
  // The hero's model and record of a hero id, both null when either is missing.
  bool Target(int id, InforHeroes*& model, DataHeroes*& record);
  void Highlight(int id);
  void Refresh();
};
