/*
 * Folds the fight's state into one running 64-bit value, byte by byte. Every overload ends in the
 * 64-bit Add, so the order of the calls is part of the result. AddFightState reads the controllers
 * in a fixed sequence and changes none of them.
 */
#include "game/state/StateHash.h"

#include <cstring>

#include "engine/services/SettingsStore.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/UnitParts.h"
#include "game/foundation/KeySave.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"

namespace grimward {

void StateHash::Add(std::uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    // Bytes go in from the lowest up by shifting, so the host's byte order does not matter.
    h_ ^= (v >> (8 * i)) & 0xff;
    h_ *= 0x100000001b3ull;
  }
}

void StateHash::Add(float f) {
  std::uint32_t bits;
  // The exact bits count: 0.0f and -0.0f compare equal but hash differently.
  std::memcpy(&bits, &f, sizeof bits);
  Add(static_cast<std::uint64_t>(bits));
}

void StateHash::Add(engine::Vec3 v) {
  Add(v.x);
  Add(v.y);
  Add(v.z);
}

void AddFightState(StateHash& h, engine::World& world) {
  h.AddInt(world.time().frameCount());
  // An absent controller adds nothing, not zeros.
  if (auto* gc = GameControl::Instance()) {
    h.AddInt(gc->Gold);
    h.AddInt(gc->Gem);
    h.AddInt(gc->LevelPlayer);
    h.AddInt(gc->Exp);
    h.AddInt(gc->numEnemy);
    h.AddInt(gc->isFight);
  }
  if (auto* store = world.services().store) h.AddInt(store->GetInt(KeySave::turnEnemy, 0));
  if (auto* hero = PlayerControl::Instance()) {
    h.Add(hero->transform().position());
    h.AddInt(hero->Health);
    h.AddInt(hero->MaxHealth);
    h.AddInt(hero->isDie);
  }
  if (auto* d = AutoAddEnemy::Instance()) {
    h.AddInt(d->turnRun);
    auto& t = d->transform();
    h.AddInt(t.childCount());
    // Children are hashed by index, so the same units in another order give another value.
    for (int i = 0; i < t.childCount(); ++i) {
      engine::GameObject& child = t.GetChild(i).gameObject();
      h.Add(child.transform().position());
      // Enemies and bosses alike.
      if (auto* u = child.GetComponent<enemies::UnitBase>()) {
        h.AddInt(u->Health);
        h.AddInt(u->MaxHealth);
        h.AddInt(u->isDie);
      }
    }
  }
}

}  // namespace grimward
