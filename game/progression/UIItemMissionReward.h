#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/progression/MissionRecords.h"

// One mission row.
class UIItemMissionReward : public engine::Component {
 public:
  int idItem = 0;
  engine::Ref<engine::Label> txtName, txtGem, txtProcess;
  engine::Ref<engine::Button> btClaim;
  engine::Ref<engine::Slider> slProcess;
  engine::Ref<engine::GameObject> bgrClaim;
  int TargetVl = 0, Values = 0;
  DailyMission dm;

  // Shows the mission; progress above the target is lowered to it in the working list.
  void SetInforItem(int _id, DailyMission& _dm);
  // Pays once, and only a finished mission.
  void ClickClaim();

 protected:
  void Awake() override;
};
