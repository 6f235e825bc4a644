/*
 * Writes text, colour and size into the label together, so a reused number keeps nothing of its
 * last look.
 */
#include "game/hud/txtHit.h"

engine::Color txtHit::ColorOf(int cr) {
  if (cr == 0) return kColorNormal;
  if (cr == 1) return kColorCrit;
  return kColorHeadShot;
}

void txtHit::SetVL(const std::string& vl, int cr) {
  SetVLHealth(vl, ColorOf(cr));
  // Must follow SetVLHealth, which resets the size to normal.
  if (auto* label = txtvl.get()) label->fontSize = cr == 0 ? kSizeNormal : kSizeCrit;
}

void txtHit::SetVLHealth(const std::string& vl, engine::Color cl) {
  auto* label = txtvl.get();
  if (!label) return;
  label->text = vl;
  label->color = cl;
  label->fontSize = kSizeNormal;
}
