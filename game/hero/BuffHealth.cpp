/*
 * Trigger contacts switch isBuff, and Update heals through the stored hero while it is set. The
 * countdown stands still outside the zone and resumes on the next entry.
 */
#include "game/hero/BuffHealth.h"

#include "engine/services/Log.h"
#include "game/foundation/KeySave.h"
#include "game/hero/PlayerControl.h"

void BuffHealth::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(KeySave::Player)) return;
  if (auto* hero = other.gameObject().GetComponentInParent<PlayerControl>())
    Player = engine::RefTo(*hero);
  isBuff = true;
}

void BuffHealth::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag(KeySave::Player)) isBuff = false;
}

void BuffHealth::Update() {
  if (!isBuff) return;
  if (timeCountDown >= 0) {
    timeCountDown -= world().time().deltaTime();
    return;
  }
  PlayerControl* hero = Player.get();
  if (hero && hero->Health < hero->MaxHealth) {
    // Integer division: a maximum of 95 heals 9.
    int amount = hero->MaxHealth / 10;
    engine::Log().Debug("Bonues Health:{}", amount);
    hero->BonuesHealth(amount);
  }
  // Re-armed even at full health, so a hero hurt later may wait up to one period.
  timeCountDown = 0.4f;
}
