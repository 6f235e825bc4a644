/*
 * Turns the messages "SHoot" and "SHootDone" into calls on the hero in parent, reporting them as
 * handled even when parent is empty.
 */
#include "game/hero/AnimPlayer.h"

#include "game/hero/PlayerControl.h"

void AnimPlayer::SHoot() {
  if (auto* p = parent.get()) p->Shoot();
}

void AnimPlayer::SHootDone() {
  if (auto* p = parent.get()) p->ShootDone();
}

bool AnimPlayer::OnMessage(std::string_view message) {
  if (message == "SHoot") {
    SHoot();
    return true;
  }
  if (message == "SHootDone") {
    SHootDone();
    return true;
  }
  return false;
}
