#pragma once
// The warning on the ground while a boss winds up a skill: from the start of the skill's
// clip to the event that casts it, the skill's shape from effects.json (a red zone, a beam
// line, the lines of a volley) fills in as the blow comes nearer.

#include <vector>

#include "app/desktop/EffectCanvas.h"
#include "content/data/EffectsData.h"
#include "engine/core/World.h"
#include "game/foundation/GameTypes.h"

class BossControl;

namespace grimward::fx {

struct Telegraph {
  const TelegraphData* look = nullptr;
  engine::Vec3 self{}, facing{0, 0, 1}, target{};
  bool hasTarget = false;
  int count = 0;       // a volley's shots
  float angle = 0;     // a volley's fan, degrees
  float progress = 0;  // 0 at the wind-up's start .. 1 at the strike
};

// The warning a boss shows now, if it is winding a skill up.
bool ReadTelegraph(const BossControl& boss, const TelegraphLookData& data, Telegraph& out);
void DrawTelegraph(const Telegraph& t, const TelegraphLookData& data, gfx::EffectCanvas& canvas);

}  // namespace grimward::fx
