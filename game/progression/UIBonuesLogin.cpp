/*
 * Fills one calendar tile from the login record and keeps its marks and button in step with it. A
 * press only passes the tile's index to MissionsLoginControl, which handles the claim.
 */
#include "game/progression/UIBonuesLogin.h"

#include "engine/core/World.h"
#include "game/foundation/UiSet.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/SoundControl.h"

using ui::SetActive;
using ui::SetText;

void UIBonuesLogin::Awake() {
  if (auto* b = btItem.get()) b->onClick.Add([this] { ClickItem(); });
}

void UIBonuesLogin::SetClaimable(const InforRewardLogin& _infor) {
  if (auto* b = btItem.get()) b->interactable = idItem == _infor.numDay && !_infor.isReward;
}

void UIBonuesLogin::SetValues(int _id, const InforRewardLogin& _infor, TypeBonuesLogin _typeBn,
                              int _numBn) {
  idItem = _id;
  typeBn = _typeBn;
  numBonues = _numBn;
  SetText(txtName, "Day " + std::to_string(_id + 1));
  SetText(txtVl, std::to_string(_numBn));
  auto icon = static_cast<std::size_t>(_typeBn);
  if (auto* im = imItem.get(); im && icon < ListImItem.size()) im->sprite = ListImItem[icon];
  if (_id != _infor.numDay || !_infor.isReward) Reset(_infor);
  SetClaimable(_infor);
}

// With numDay 2, tiles 0 and 1 show imChoice, tile 3 shows neither mark, and tile 2 shows the
// frame while isReward is false. Once today is claimed no branch applies, so the marks stay as
// they are and only the button is updated.
void UIBonuesLogin::Reset(const InforRewardLogin& _infor) {
  if (idItem != _infor.numDay) {
    SetActive(imChoice, idItem < _infor.numDay);
    SetActive(imFrameTarget, false);
  } else if (!_infor.isReward) {
    SetActive(imFrameTarget, true);
    SetActive(imChoice, false);
  }
  SetClaimable(_infor);
}

void UIBonuesLogin::ClickItem() {
  PlayClickSound();
  if (auto* control = MissionsLoginControl::Instance()) control->CLickGBonuesLogin(idItem);
}
