/*
 * Dresses a stat row in its stat's icon and colour.
 */
#include "game/progression/UIItemProperties.h"

void UIItemProperties::SetInforItem(typeItemProperties _type) {
  typeProperties = _type;
  // The stat's number indexes both lists; an entry missing from either leaves that part unchanged.
  auto k = static_cast<std::size_t>(_type);
  if (auto* im = imItem.get()) {
    if (k < ListImItem.size()) im->sprite = ListImItem[k];
    if (k < listColor.size()) im->color = listColor[k];
  }
  if (auto* t = txtInfor.get(); t && k < listColor.size()) t->color = listColor[k];
}
