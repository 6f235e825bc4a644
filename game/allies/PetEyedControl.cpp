/*
 * Runs an eye's energy pool and fires its beam. SetInforEyed stores the percentages, and
 * CheckInforEyed turns them into pool, damage and recovery from the hero's current values. Attack
 * pays for each shot out of the pool, and CHeckTimeLife ends the following when it is empty and
 * refills it at rest.
 */
#include "game/allies/PetEyedControl.h"

#include <cmath>

#include "engine/services/Log.h"
#include "game/allies/AlliesTally.h"
#include "game/allies/LazerEyed.h"
#include "game/allies/PetPool.h"
#include "game/hero/PlayerControl.h"
#include "game/state/SoundControl.h"

using engine::GameObject;

void PetEyedControl::SetInforEyed(const InforEyed& _infor, GameObject* _PosHeroes,
                                  GameObject* _posEgg) {
  PosHeroes = _PosHeroes ? _PosHeroes->ref() : engine::Ref<GameObject>();
  PosEgg = _posEgg ? _posEgg->ref() : engine::Ref<GameObject>();
  bnDamage = _infor.bnDamage;
  bnRecovery = _infor.bnRecovery;
  bnEnergy = _infor.bnEnergy;
  lvEnergy = _infor.lvEnergy;
  lvDamage = _infor.lvDamage;
  lvRecovery = _infor.lvRecovery;
  // Kept to the pool in the eye's next frame: it starts full, also when that frame's refill
  // step still sees the pool of before (0 for an eye that never ran a frame).
  runEnergy = 999999999;
  startFull_ = true;
  refill_ = 0;
  PlaceAtHome();
}

void PetEyedControl::CheckInforEyed() {
  PlayerControl* hero = Player.get();
  if (!hero) return;
  pets::EyePower p = pets::EyePowerFor(bnEnergy, bnDamage, bnRecovery, hero->dataPlayer.Health,
                                       hero->dataPlayer.Damage);
  MaxEnergy = p.MaxEnergy;
  // The flag stays set until the hero gives a pool above 0, so an eye placed before that still
  // starts full.
  if (startFull_ && MaxEnergy > 0) {
    runEnergy = MaxEnergy;
    startFull_ = false;
  }
  // The pool shrinks when the hero's health value does, and the energy left is cut to fit.
  if (runEnergy > MaxEnergy) runEnergy = MaxEnergy;
  Damage = p.Damage;
  Recovery = p.Recovery;
}

void PetEyedControl::CHeckTimeLife() {
  if (!isFollow) {
    if (engine::Distance(pos(), targetMove) <= kRestRange) {
      if (runEnergy < MaxEnergy) {
        // Energy is a whole number, so the fraction is carried over in refill_. At a Recovery of
        // 18 and 60 frames a second each frame adds 0.3: the fourth reaches 1.2, gives one point
        // and keeps 0.2. Without the carry such small steps would add nothing.
        refill_ += dt() * static_cast<float>(Recovery);
        float whole = std::floor(refill_);
        runEnergy += static_cast<int>(whole);
        refill_ -= whole;
      } else if (Player) {
        // Takes off what the last refill step added beyond the pool and drops the left-over
        // fraction.
        runEnergy = MaxEnergy;
        refill_ = 0;
      }
    }
  } else if (runEnergy <= 0) {
    isFollow = false;
  }
  if (auto* bar = uiTime.get())
    bar->SetimTime(static_cast<float>(runEnergy), static_cast<float>(MaxEnergy));
}

GameObject* PetEyedControl::getBLEyed() {
  engine::Log().Debug("Call GetEFBL");
  return allies::TakeFromList(world(), ListBLEyed, BLEyed);
}

void PetEyedControl::Attack() {
  GameObject* t = targetAttack.get();
  if (!t) return;
  // The energy may go below 0: with 5 left, a shot of 12 leaves -7. CHeckTimeLife then sends the
  // eye back, and the refill starts from that value.
  runEnergy -= Damage;
  engine::Log().Debug("Call Dragon Attack");
  GameObject* beam = getBLEyed();
  if (!beam) return;
  // Without a muzzle the eye itself is the start, and the beam follows that object as it moves.
  GameObject* muzzle = PosBullet ? PosBullet.get() : &gameObject();
  beam->transform().set_position(muzzle->transform().position());
  // Armed before it is activated, so the beam's first Update finds the ends of this shot and not
  // those of an earlier one.
  if (auto* laser = beam->GetComponent<LazerEyed>()) laser->SetInforLaser(muzzle, t, Damage);
  beam->SetActive(true);
  // The tally grows by the full damage when the beam is fired, not when something is hit.
  allies::SceneTally().eyeDamage += Damage;
  if (auto* sound = SoundControl::Instance()) sound->PlayOther(AudShot);
}
