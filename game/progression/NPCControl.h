#pragma once
// The master station's controller: the saved levels of its upgrade lines ("DataNPC1"), the
// panel's rows, a purchase, and the stat bonus the hero adds to its stats. Lives on the
// station's always-active root (beside its StationBase, which opens the panel), so the bonus
// is there before the hero's first frame even while the station's visual is hidden.
//
// A purchase charges the currency and writes the raised level in one save. A loaded list is
// joined to the asset lines by IdItem (npc_rules::Join): unusable records are dropped with a
// log line, a damaged text is kept under "DataNPC1.corrupt", and a repaired list is written
// back at once.

#include <vector>

#include "engine/core/World.h"
#include "game/progression/UIUpgradeNPC.h"
#include "game/progression/UpgradeNPCRules.h"

class NPCControl : public engine::Component {
 public:
  std::vector<ItemNPC1> ListItemNPC;
  engine::Prefab prefabItem;
  engine::Ref<engine::GameObject> ParentItem;
  std::vector<InforNPC1> npcDatas;
  std::vector<engine::Ref<UIUpgradeNPC>> listItemUpgrade;
  int LevelUnlock = 0;
  bool isUnlock = false;

  static NPCControl* Instance();

  void GetInforNPC();
  void LoadItemUpgrade();
  void ReloadDataItemUpgrade();
  void UpgradeItem(int _id);
  InforPlayer GetDataNPC() const;
  // The station's lock (the StationBase beside it keeps it).
  void CheckUnlock();

  static int GetDamageNPC(int _lv, int _vlIncrease) { return Times(_lv, _vlIncrease); }
  static int GetHealthNPC(int _lv, int _vlIncrease) { return Times(_lv, _vlIncrease); }
  static int GetCritDamageNPC(int _lv, int _vlIncrease) {
    return ClampToInt(static_cast<std::int64_t>(Times(_lv, _vlIncrease)) +
                      npc_rules::kCritDamageBase);
  }
  static int GetCritRateNPC(int _lv, int _vlIncrease) { return Times(_lv, _vlIncrease); }
  static int GetDodgeNPC(int _lv, int _vlIncrease) { return Times(_lv, _vlIncrease); }
  static int GetHealthRecoveryNPC(int _lv, int _vlIncrease) { return Times(_lv, _vlIncrease); }
  static int GetResistanceNPC(int _lv, int _vlIncrease) { return Times(_lv, _vlIncrease); }
  static int GetHeadShotNPC(int _lv, int _vlIncrease) { return Times(_lv, _vlIncrease); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static int Times(int a, int b) { return ClampToInt(static_cast<std::int64_t>(a) * b); }
  void FillRow(std::size_t i);
};
