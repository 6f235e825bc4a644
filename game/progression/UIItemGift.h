#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

// One box of the gift grid. An opened box stays open and ignores clicks until the grid is
// dealt again.
class UIItemGift : public engine::Component {
 public:
  engine::Ref<engine::GameObject> imBox;  // the closed-box picture
  int idBox = 0;
  bool isOpened = false;
  engine::Ref<engine::Button> btItem;

  void SetInforBOx(int _idbox, bool _isOpened);
  void ClickItem();

 protected:
  void Awake() override;
};
