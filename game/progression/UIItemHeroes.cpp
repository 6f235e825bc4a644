/*
 * Shows a hero's portrait and reports clicks to its panel by hero id. SetInfor has to run first:
 * until then parent is unset and a click just makes its sound.
 */
#include "game/progression/UIItemHeroes.h"

#include "game/foundation/UiSet.h"
#include "game/progression/PanelHeroes.h"
#include "game/state/SoundControl.h"

void UIItemHeroes::SetInfor(int _id, const std::string& imHr, PanelHeroes& _pn) {
  id = _id;
  if (auto* im = imHeroes.get()) im->sprite = imHr;
  parent = engine::RefTo(_pn);
}

void UIItemHeroes::SetEFClick(bool _isSHow) { ui::SetActive(imFrameChoice, _isSHow); }

void UIItemHeroes::CLickItem() {
  if (auto* pn = parent.get()) pn->ClickItemHeroes(id);
  PlayClickSound();
}
