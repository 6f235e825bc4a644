#pragma once
// A portrait button of the heroes panel: the hero's picture, a highlight frame when chosen.

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

class PanelHeroes;

class UIItemHeroes : public engine::Component {
 public:
  engine::Ref<engine::Image> imHeroes;
  int id = 0;
  engine::Ref<engine::GameObject> imFrameChoice;
  engine::Ref<PanelHeroes> parent;
  engine::Ref<engine::Button> btClick;

  void SetInfor(int _id, const std::string& imHr, PanelHeroes& _pn);
  void SetEFClick(bool _isSHow);
  void CLickItem();
};
