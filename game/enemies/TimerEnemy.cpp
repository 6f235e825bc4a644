/*
 * Fills the turn panel, then lets ShowWave choose between the wave and boss banners.
 */
#include "game/enemies/TimerEnemy.h"

#include <string>

#include "game/foundation/UiSet.h"

void TimerEnemy::SetInfor(int _wave, int _maxWave) {
  if (_maxWave <= 0) _maxWave = 1;
  if (auto* s = slLeft.get())
    s->set_value(static_cast<float>(_wave) / static_cast<float>(_maxWave));
  ui::SetText(txtInfor, "Wave " + std::to_string(_wave) + "/" + std::to_string(_maxWave));
  ShowWave(_wave, _maxWave);
}

void TimerEnemy::ShowWave(int _w, int _m) {
  // Both go off first, so the banner of the previous turn cannot stay beside the new one.
  ui::SetActive(efWave, false);
  ui::SetActive(efBoss, false);
  if (_w == _m) {
    ui::SetActive(efBoss, true);
  } else {
    ui::SetActive(efWave, true);
    ui::SetText(txtWave, "Wave " + std::to_string(_w));
  }
}
