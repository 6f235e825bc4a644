#pragma once
// Daily missions and the login calendar, one panel with two tabs. Both reset on the
// device's local calendar date; a countdown shows the time left until local midnight.

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/progression/MissionRecords.h"

class MissionsLoginControl;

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

// One day tile of the login calendar.
class UIBonuesLogin : public engine::Component {
 public:
  int idItem = 0;
  std::string nameItem;
  int numBonues = 0;
  engine::Ref<engine::GameObject> imFrameTarget, imChoice;
  TypeBonuesLogin typeBn = TypeBonuesLogin::Gold;
  std::vector<std::string> ListImItem;  // icons: gold, gem, key
  engine::Ref<engine::Image> imItem;
  engine::Ref<engine::Button> btItem;
  engine::Ref<engine::Label> txtName, txtVl;

  void SetValues(int _id, const InforRewardLogin& _infor, TypeBonuesLogin _typeBn, int _numBn);
  void Reset(const InforRewardLogin& _infor);
  void ClickItem();

 protected:
  void Awake() override;

 private:
  // Only today's tile can be pressed.
  void SetClaimable(const InforRewardLogin& _infor);
};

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
};
