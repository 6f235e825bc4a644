#pragma once
// A stat row of the stats panels: the stat's icon and its "label value" text in its colour.

#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "game/foundation/GameTypes.h"

class UIItemProperties : public engine::Component {
 public:
  typeItemProperties typeProperties = typeItemProperties::Damage;
  std::vector<engine::Color> listColor;  // per stat
  std::vector<std::string> ListImItem;   // icon per stat
  engine::Ref<engine::Image> imItem;
  engine::Ref<engine::Label> txtInfor;

  void SetInforItem(typeItemProperties _type);
};
