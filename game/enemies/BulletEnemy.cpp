/*
 * Selects the projectile's look and bursts it on contact with the player, ignoring further
 * contacts once numTakeDamage reaches maxTakeDamage.
 */
#include "game/enemies/BulletEnemy.h"

#include "game/foundation/KeySave.h"

void BulletEnemy::SetTypeImageBL(int _id) {
  if (_id < 0 || _id >= static_cast<int>(ListimBL.size())) return;
  // Hides whatever look an earlier use left on.
  for (auto& look : ListimBL)
    if (auto* go = look.get()) go->SetActive(false);
  if (auto* go = ListimBL[static_cast<std::size_t>(_id)].get()) go->SetActive(true);
}

void BulletEnemy::OnTriggerEnter(engine::Collider& other) {
  if (numTakeDamage >= maxTakeDamage || !other.gameObject().CompareTag(KeySave::Player)) return;
  numTakeDamage += 1;
  Explosion(other.gameObject(), typePoolBullets);
}
