#pragma once
// An equipment slot: the equipped piece of one slot type. A click opens its stats panel.

#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "game/progression/ReadDataItem.h"

class UIItemChoice : public engine::Component {
 public:
  typeItem ItemType = typeItem::Gun;
  ReadDataItem dataItem;
  std::string spItem;
  engine::Ref<engine::Image> imItem, imFrame;
  engine::Ref<engine::Label> txtLv;
  engine::Ref<engine::Button> btItem;
  std::vector<engine::Color> ListFrame;

  void SetInforButton(const ReadDataItem& _dt, const std::string& _spIT);
  void ClickItem();

 protected:
  void Awake() override;
};
