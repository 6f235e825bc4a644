/*
 * Draws one mission row and pays its gem reward. SetInforItem copies a mission into the widgets,
 * while ClickClaim goes back to the control's list by idItem, so the row's index must match the
 * mission's place in that list.
 */
#include "game/progression/UIItemMissionReward.h"

#include "engine/core/World.h"
#include "game/foundation/UiSet.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"
#include "game/state/SoundControl.h"

using ui::SetActive;
using ui::SetText;

void UIItemMissionReward::Awake() {
  if (auto* b = btClaim.get()) b->onClick.Add([this] { ClickClaim(); });
}

void UIItemMissionReward::SetInforItem(int _id, DailyMission& _dm) {
  idItem = _id;
  SetText(txtName, _dm.missName);
  SetText(txtGem, std::to_string(_dm.numGemBonues));
  if (auto* b = btClaim.get())
    b->gameObject().SetActive(_dm.numProcess >= _dm.numTarget && !_dm.isClaimed);
  SetActive(bgrClaim, !_dm.isClaimed);
  if (_dm.numProcess > _dm.numTarget) _dm.numProcess = _dm.numTarget;
  TargetVl = _dm.numTarget;
  Values = _dm.numProcess;
  if (auto* s = slProcess.get()) {
    s->set_maxValue(static_cast<float>(_dm.numTarget));
    s->set_value(static_cast<float>(_dm.numProcess));
  }
  SetText(txtProcess, std::to_string(_dm.numProcess) + "/" + std::to_string(_dm.numTarget));
  dm = _dm;
}

void UIItemMissionReward::ClickClaim() {
  auto* control = MissionsLoginControl::Instance();
  auto* game = GameControl::Instance();
  if (!control || !game) return;
  if (idItem < 0 || idItem >= static_cast<int>(control->ListDailyMissions.size())) return;
  // A reference into the control's list: the claimed mark has to land there, because the row's own
  // dm is only a copy taken at the last refresh.
  DailyMission& mission = control->ListDailyMissions[static_cast<std::size_t>(idItem)];
  // The button is hidden otherwise, but the rule holds whatever calls this.
  if (mission.isClaimed || mission.numProcess < mission.numTarget) return;
  game->ChangeGem(mission.numGemBonues);
  // Set before the save and the refresh, so both work with the claimed state and a second click
  // stops at the isClaimed test.
  mission.isClaimed = true;
  control->SaveMission();
  control->ReLoadAllItemMissions();
  PlayClickSound();
}
