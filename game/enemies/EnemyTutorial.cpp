/*
 * Makes an enemy that revives in place: OnDeathBlow sets the revival time, Die hides the body and
 * informs the tutorial, and UpdateDead waits for that time before SetInforHeroes starts a new
 * life.
 */
#include "game/enemies/EnemyTutorial.h"

#include "engine/services/Log.h"
#include "game/state/Tutorial.h"

void EnemyTutorial::SetInforHeroes(int _Level) {
  // Moved home first, because the base call re-attaches the navigation agent at the current
  // position.
  transform().set_position(DefaultPos);
  EnemyControl::SetInforHeroes(_Level);
}

void EnemyTutorial::UpdateDead() {
  if (world().time().time() < checktimeResetEnemy) return;
  SetInforHeroes(LevelEnemy);
  engine::Log().Debug("Call reset Enemy ....................");
}

float EnemyTutorial::SearchRadius() {
  // Caps the growing search: RankCheck 20 allows 14.
  if (sizeCheckEnemy > RankCheck - 6) sizeCheckEnemy = RankCheck - 6;
  return sizeCheckEnemy;
}

bool EnemyTutorial::TargetLost(const engine::GameObject& target) const {
  return enemies::TargetGone(target, transform().position(), RankCheck);
}

void EnemyTutorial::OnDeathBlow() { checktimeResetEnemy = world().time().time() + timeResetEnemy; }

void EnemyTutorial::Die() {
  enemies::DeathEffect(transform().position());
  // The unit stays active so its revival clock keeps running; only the body goes.
  if (auto* c = Container.get()) c->SetActive(false);
  if (auto* tutorial = Tutorial::Instance()) tutorial->KillEnemy();
}
