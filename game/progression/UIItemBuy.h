#pragma once
// A backpack cell: a piece's icon, level and level frame, and the merge badge. A click opens
// the piece's stats panel (not while the merge panel is open).

#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "game/progression/ReadDataItem.h"

class UIItemBuy : public engine::Component {
 public:
  engine::Ref<engine::Image> imFrame, imItem;
  engine::Ref<engine::Label> txtLevel;
  ReadDataItem dataItem;
  engine::Ref<engine::Button> btItem;
  engine::Ref<engine::GameObject> imNotify;
  std::string Name;
  std::string spItem;
  std::vector<engine::Color> ListFrame;  // frame colour by level; the last one for higher levels

  void SetInforItem(const ReadDataItem& _dt, const std::string& _name, const std::string& _imIt);
  void ClickItem();

 protected:
  void Awake() override;
};

// The frame entry for level _lv: index _lv − 1, clamped to the list.
engine::Color FrameForLevel(const std::vector<engine::Color>& frames, int _lv);
// Shows a piece's level, icon and level frame on a cell or slot.
void ShowPieceLook(int _lv, const std::string& _icon, const engine::Ref<engine::Label>& level,
                   const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Image>& frame,
                   const std::vector<engine::Color>& frames);
