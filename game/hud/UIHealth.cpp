/*
 * The setters write the front fill at once and restart the show timer; Update then moves the slow
 * bar towards that fill and switches the panel by the timer. The setters therefore never animate
 * anything themselves.
 */
#include "game/hud/UIHealth.h"

#include <charconv>
#include <cmath>

#include "engine/codec/NumberChars.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "game/foundation/UiSet.h"

namespace {
// The shortest text that reads back as the same float: whole values without decimals.
std::string FloatText(float v) {
  char buf[32];
  auto r = engine::codec::ToChars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

void UIHealth::Update() {
  if (autoHide) timeShow -= world().time().deltaTime();
  if (auto* panel = PnHealth.get()) {
    // Without autoHide the timer does not run down, so the panel stays until a value below 0
    // clears it.
    bool show = timeShow > 0;
    if (panel->activeSelf() != show) panel->SetActive(show);
  }
  transform().set_rotation(engine::Quat::identity());

  auto* health = sliderHealth.get();
  auto* slow = sliderSlow.get();
  if (!health || !slow) return;
  float target = health->fillAmount(), current = slow->fillAmount();
  if (std::fabs(current - target) <= 0.01f) return;
  float dt = world().time().deltaTime();
  float rate = current > target ? kSlowDown : kSlowUp;
  slow->set_fillAmount(engine::mathf::MoveTowards(current, target, rate * dt));
}

bool UIHealth::SetBars(float _health, float _maxhealth, float show) {
  timeShow = show;
  fill = _health / _maxhealth;
  // 0 / 0 has no fraction: show an empty bar rather than pass NaN on to the fill.
  float f = std::isnan(fill) ? 0.0f : engine::mathf::Clamp01(fill);
  auto* health = sliderHealth.get();
  // On a full bar the slow bar first takes the old front fill, so this must precede the write
  // below. From 0.4 it then climbs to about 1 in 0.2 s.
  if (f == 1.0f) {
    if (auto* slow = sliderSlow.get(); slow && health) slow->set_fillAmount(health->fillAmount());
  }
  if (health) health->set_fillAmount(f);
  // Exactly 0 does not hide the bar; only a value below 0 does, and only with isShowHealth on.
  if (!isShowHealth || !(_health < 0)) return false;
  timeShow = 0;
  ui::SetActive(PnHealth, false);
  return true;
}

void UIHealth::SetimHealth(float _health, float _maxhealth) {
  bool hidden = SetBars(_health, _maxhealth, kShowTime);
  if (!isShowHealth) return;
  ui::SetText(txtHealth, FloatText(hidden ? 0.0f : _health));
}

void UIHealth::SetimHealthWithName(float _health, float _maxhealth, const std::string& _name) {
  SetBars(_health, _maxhealth, kShowTimeNamed);
  if (isShowHealth) ui::SetText(txtHealth, _name);
}
