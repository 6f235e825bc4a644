#pragma once
// The eye: it flies and fights like a dragon, with an energy pool instead of a time out. The
// pool, the shot and the refill are shares of the hero's health and damage, worked out every
// frame; each beam costs its damage in energy; the eye goes home only when the energy is spent
// or the hero goes home, and refills there at Recovery per second (the fraction of a frame's
// refill is carried to the next, so any frame rate refills alike).

#include "game/allies/InforEyed.h"
#include "game/allies/PetMotion.h"

class PetEyedControl : public PetMotion {
 public:
  engine::Prefab BLEyed;
  std::vector<engine::Ref<engine::GameObject>> ListBLEyed;
  InforEyed infor;  // authored defaults
  int MaxEnergy = 0;
  int runEnergy = 0;
  int Recovery = 0;
  int bnEnergy = pets::kEyeEnergyBase, bnDamage = pets::kEyeDamageBase,
      bnRecovery = pets::kEyeRecoveryBase;
  int lvEnergy = 0, lvDamage = 0, lvRecovery = 0;

  void SetInforEyed(const InforEyed& _infor, engine::GameObject* _PosHeroes,
                    engine::GameObject* _posEgg);
  void CheckInforEyed();
  void CHeckTimeLife() override;
  void Attack() override;
  engine::GameObject* getBLEyed();

 protected:
  bool MayFollow() const override { return runEnergy >= MaxEnergy; }
  void AfterFrame() override { CheckInforEyed(); }

 private:
  float refill_ = 0;  // the refill not yet a whole unit of energy
  bool startFull_ = false;
};

// On the animated model of an eye.
class AnimationEyed : public AnimationPet {};
