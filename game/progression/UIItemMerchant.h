#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

// One offer of the merchant: an item, its level and its price in gems.
class UIItemMerchant : public engine::Component {
 public:
  engine::Ref<engine::Label> txtGem, txtName;
  engine::Ref<engine::Image> imItem;
  int idItem = 0;
  int LevelItem = 1;
  int Gem = 150;
  engine::Ref<engine::Button> btItem;

  void SetInforItem(int _id, const std::string& _imItem, int _gem, int _Level);
  void CLickItem();

 protected:
  void Awake() override;
};
