/*
 * Keeps a dragon's flight time and fires its bolts. SetInforDragon gives it its two points and a
 * full time, CHeckTimeLife drains that time while it follows and refills it at rest, and Attack
 * sends a bolt after the target. MayFollow asks for a full time, so a dragon that has run out must
 * refill completely before it can set off again.
 */
#include "game/allies/PetDragonControl.h"

#include <cmath>

#include "engine/services/Log.h"
#include "game/allies/ColBLDragon.h"
#include "game/allies/PetPool.h"
#include "game/hero/PlayerControl.h"
#include "game/skills/MoveObj.h"
#include "game/state/SoundControl.h"

using engine::GameObject;

void PetDragonControl::OnEnable() {
  PetMotion::OnEnable();
  GetInfor();
}

void PetDragonControl::GetInfor() {
  // Read again at every shot: the hero's damage changes with its level and equipment.
  if (PlayerControl* hero = Player.get())
    Damage = static_cast<int>(std::trunc(hero->dataPlayer.Damage * 0.5));
  targetAttack.reset();
}

void PetDragonControl::SetInforDragon(const InforDragon& _infor, GameObject* _PosHeroes,
                                      GameObject* _posEgg) {
  PosHeroes = _PosHeroes ? _PosHeroes->ref() : engine::Ref<GameObject>();
  PosEgg = _posEgg ? _posEgg->ref() : engine::Ref<GameObject>();
  timeFly = runTimeFly = _infor.timeLife;
  PlaceAtHome();
}

void PetDragonControl::CHeckTimeLife() {
  if (isFollow) {
    runTimeFly -= dt();
    if (runTimeFly <= 0) isFollow = false;
  } else if (engine::Distance(pos(), targetMove) <= kRestRange) {
    // With a maximum of 20 s this adds 2 s per second, so an empty dragon is full after about 10
    // s. The last step may go slightly past the maximum, and the next frame at rest sets it back.
    if (runTimeFly < timeFly)
      runTimeFly += timeFly / 10 * dt();
    else
      runTimeFly = timeFly;
  }
  if (auto* bar = uiTime.get()) bar->SetimTime(runTimeFly, timeFly);
}

GameObject* PetDragonControl::getBLDragon() {
  engine::Log().Debug("Call GetEFBL");
  return allies::TakeFromList(world(), ListBLDragon, BLDragon);
}

void PetDragonControl::Attack() {
  GameObject* t = targetAttack.get();
  if (!t) return;
  engine::Log().Debug("Call Dragon Attack");
  GameObject* bolt = getBLDragon();
  if (!bolt) return;
  if (PlayerControl* hero = Player.get())
    Damage = static_cast<int>(std::trunc(hero->dataPlayer.Damage * 0.5));
  // Without a muzzle point the bolt starts from the dragon's own position.
  engine::Vec3 from = PosBullet ? PosBullet->transform().position() : pos();
  // Moved before it is activated, so the bolt does not show up where it was last.
  bolt->transform().set_position(from);
  bolt->SetActive(true);
  if (auto* mover = bolt->GetComponent<MoveObj>()) mover->SetinforMoveChasing(from, t, {0, 1, 0});
  if (auto* col = bolt->GetComponent<ColBLDragon>()) col->SetInforBL(this, typeD, Damage);
  if (auto* sound = SoundControl::Instance()) sound->PlayOther(AudShot);
}
