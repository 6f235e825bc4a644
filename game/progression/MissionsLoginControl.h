#pragma once
// Daily missions and the login calendar, one panel with two tabs. Both reset on the
// device's local calendar date; a countdown shows the time left until local midnight.

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/progression/MissionRecords.h"
#include "game/progression/UIBonuesLogin.h"
#include "game/progression/UIItemMissionReward.h"

class MissionsLoginControl : public engine::Component {
 public:
  std::vector<DailyMission> ListDailyMissions;
  std::vector<engine::Ref<UIItemMissionReward>> ListItemMissions;
  std::vector<engine::Ref<UIBonuesLogin>> ListItemLogin;
  engine::Ref<engine::GameObject> ParentItemMissions, ParentItemLogin;
  engine::Prefab ItemMission, Itemlogin;
  engine::Ref<engine::GameObject> PanelMissions, PanelLogin;
  engine::Ref<engine::Button> btLogin, btMission;
  engine::Ref<engine::GameObject> imChoice;
  engine::Ref<engine::Label> txtTimeReset;
  // Seconds to local midnight; kept in double so a whole day of frame steps does not drift.
  double TimeReset = 86400;
  engine::Ref<engine::GameObject> notifyMissions, notifyMissionsM, notifyMissionsL;
  int numNotifyM = 0, numNotifyL = 0;
  engine::Ref<engine::Label> txtnumNotify;
  InforRewardLogin inforLogin;

  static MissionsLoginControl* Instance();

  void ChangeProcess(typeMission _typeMs, int _vl);
  void CHeckDayLogin();
  void ShowMissions();
  void ShowLogin();
  void HideMissions();
  void HideLogin();
  // Claims today's tile: pays it, then saves the claim together with the reward.
  void CLickGBonuesLogin(int _id);
  void SaveMission();
  void SaveRewardLogin();
  void GetDataMission();
  void ResetDataMission();
  static std::vector<DailyMission> CreateDailyMissions() { return ::CreateDailyMissions(); }
  static DailyMission GetNewMission(typeMission _type, int _numtarget, int _numGem) {
    return ::GetNewMission(_type, _numtarget, _numGem);
  }
  void LoadAllItemMissions();
  void ReLoadAllItemMissions();
  void LoadAllItemLogin();
  void ReloadAllItemLogin();
  void AddItemBonuesLogin(int _id, TypeBonuesLogin _type, int _vl);
  void CHeckNotify();
  void CHeckTimeReset();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { CHeckTimeReset(); }

 private:
  void LoadInforLogin();
};
