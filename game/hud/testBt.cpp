/*
 * Flips two flags on the current hero and writes each new state to its label; without a hero a
 * click does nothing.
 */
#include "game/hud/testBt.h"

#if GRIMWARD_DEV_TOOLS

#include <string>

#include "game/foundation/UiSet.h"
#include "game/hero/PlayerControl.h"

namespace {
std::string Flag(bool on) { return on ? "True" : "False"; }
}  // namespace

void testBt::Start() {
  auto self = engine::RefTo(*this);
  // The callbacks look the panel up on each click and do nothing if it is gone.
  if (auto* b = btOneHit.get())
    b->onClick.Add([self] {
      if (auto* t = self.get()) t->ClickOneHit();
    });
  if (auto* b = btimmortal.get())
    b->onClick.Add([self] {
      if (auto* t = self.get()) t->ClickImmortal();
    });
}

void testBt::ClickOneHit() {
  auto* hero = PlayerControl::Instance();
  if (!hero) return;
  hero->OneHit = !hero->OneHit;
  ui::SetText(txtOneHit, "OneHit = " + Flag(hero->OneHit));
}

void testBt::ClickImmortal() {
  auto* hero = PlayerControl::Instance();
  if (!hero) return;
  // The hero re-derives Immortal from its window each frame, so the window keeps it on.
  hero->timeImmortal = hero->Immortal ? -1 : kImmortalWindow;
  // Flipped after the window is chosen, because that choice reads the old value.
  hero->Immortal = !hero->Immortal;
  ui::SetText(txtimmortal, "Immortal = " + Flag(hero->Immortal));
}

#endif
