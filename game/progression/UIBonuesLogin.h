#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/progression/MissionRecords.h"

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
