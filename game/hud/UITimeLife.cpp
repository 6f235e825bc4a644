/*
 * Fills the bar with time over maximum; 0 / 0 shows empty.
 */
#include "game/hud/UITimeLife.h"

#include <cmath>

void UITimeLife::SetimTime(float _time, float _maxTime) {
  auto* image = imTimelife.get();
  if (!image) return;
  float f = _time / _maxTime;
  image->set_fillAmount(std::isnan(f) ? 0.0f : f);
}
