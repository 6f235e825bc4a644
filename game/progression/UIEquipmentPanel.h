#pragma once
// On the equipment panel: each time it opens, the backpack fills its grid and slots. The grid
// is made only while the panel shows, so a home scene with a full backpack does not build
// hundreds of hidden cells at every load.

#include "engine/core/World.h"

class UIEquipmentPanel : public engine::Component {
 protected:
  void OnEnable() override;
};
