#pragma once
// The hero's bullet: flies by its motion law, keeps its neighbours in view for the
// lightning chain, and on being told of a hit shows the impact and adds its gun's chain,
// explosion or heal.

#include <vector>

#include "game/hero/InforBullet.h"

class Guncontrol;

class BulletPlayer : public InforBullet {
 public:
  engine::Ref<Guncontrol> GunParent;
  std::vector<engine::Ref<engine::GameObject>> ListimBL;
  std::vector<engine::Ref<engine::Collider>> arrEnemy;
  engine::Ref<engine::GameObject> efHit;
  engine::LayerMask layerCheckEnemy = 0;
  float sizeCheckEnemy = 5;
  int idIMBullet = 0;
  bool ischeckEnemy = false;

  // Called by an enemy or boss after it took this bullet's damage.
  void TakeDamageDone(engine::GameObject& enm);
  void AddEfectBullet(engine::GameObject& other);
  void AddElectric(engine::GameObject& _tg);
  void AddBoom(engine::GameObject& _tg);
  void Heal();
  void CHeckListEnemy();
  void SetGunParent(Guncontrol* _Gun);
  void SetTypeImageBLMachine() { ShowLook(0); }
  void SetTypeImageBLHeroes() { ShowLook(1); }

 protected:
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ShowLook(std::size_t id);
};
