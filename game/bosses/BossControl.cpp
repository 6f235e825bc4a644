/*
 * Runs a boss's fight from its first frame to the rewards for its death. Each frame looks for a
 * target, moves the boss and counts down its timers; RandomAttack then starts a cast by drawing a
 * slot and setting the animation state. The skill itself fires later, when the animation's event
 * reaches BossControl as a message through AnimationBoss, and a last event ends the cast. Until
 * then attackDone is false, which holds back movement and the idle and walk states. Hits come in
 * through the trigger and lower Health, and Die pays out by MaxHealth.
 */
#include "game/bosses/BossControl.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/bosses/BossLoot.h"
#include "game/bosses/BossRules.h"
#include "game/bosses/SkillEnemy.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/ItemBonues.h"
#include "game/enemies/Traps.h"
#include "game/enemies/UnitParts.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/BulletPlayer.h"
#include "game/hud/txtHit.h"
#include "game/progression/BackpackControl.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/progression/NPCMerchant.h"
#include "game/skills/SkillWaterSpell.h"
#include "game/state/GameControl.h"
#include "game/state/SoundControl.h"

using engine::GameObject;
using engine::Vec3;

using enemies::HorizontalDistance;

void BaseBoos::SetInforHeroes(int _Level) {
  if (auto* t = txtTimeRevice.get()) t->SetActive(false);
  transform().set_position(DefaultPos);
  auto* agent = navMesh.get();
  if (agent && agent->isOnNavMesh()) agent->isStopped = false;
  if (auto* c = Container.get()) c->SetActive(true);
  LevelEnemy = _Level;
  isDie = false;
  if (auto* col = Col.get()) col->set_enabled(true);
  oldAnim = 1;
  timeStun = 0;
  timeFire = 0;
  isHitGold = false;
  MaxHealth = Health = enemies::ScaledHealth(HealthDefault, LevelEnemy);
  SetAnim(0);
  RefreshHealthBar();
  if (agent) {
    agent->set_enabled(false);
    agent->set_enabled(true);
  }
}

void BaseBoos::OnEnable() {
  UnitBase::OnEnable();
  isHitGold = false;
  // A boss disabled in the middle of a cast may not get its end event, so each enabling starts
  // with no cast running.
  attackDone = true;
  // A boss enabled again after its death would otherwise start with no health.
  if (Health <= 0) Health = MaxHealth;
  targetAttack.reset();
}

void BaseBoos::Start() {
  if (auto* mesh = MeshEnemy.get()) DefaultMater = mesh->material;
  // The home position must be stored before SetInforHeroes runs, since that moves the boss to
  // DefaultPos. It is also the centre of the leash.
  DefaultPos = transform().position();
  RandomPos();
  targetMove = transform().position();
  // Killed before its first frame, it stays dead: a new life here would pay the kill twice.
  if (!isDie) SetInforHeroes(LevelEnemy);
  if (!oldTarget) oldTarget = world().CreateEmpty("BossAim").ref();
}

float BaseBoos::SlotPause(int slot) const {
  return slot == 1 ? timeSkill1 : slot == 2 ? timeSkill2 : timeSkill3;
}

Vec3 BaseBoos::FacingAngles() const {
  const GameObject* body = Body.get();
  return body ? body->transform().eulerAngles() : transform().eulerAngles();
}

void BaseBoos::SetDestination(Vec3 p) {
  auto* agent = navMesh.get();
  // Off the navigation mesh the request is dropped, not kept; CheckMovetoTarget asks again on
  // later frames.
  if (agent && agent->isOnNavMesh()) agent->SetDestination(p);
}

void BaseBoos::Update() {
  if (isDie) return;
  float dt = world().time().deltaTime();
  // While this returns true the rest of the frame is skipped, so search, movement and the cast
  // failsafe all stand still.
  if (StepStatus(dt)) return;

  if (!targetAttack) {
    // This step adds one unit per second and stops 3 short of RankCheck, for example at 17 for a
    // RankCheck of 20. The check for a lost target below is given the full RankCheck, which leaves
    // a margin between finding and losing.
    if (sizeCheckEnemy < RankCheck - 3)
      sizeCheckEnemy += dt;
    else
      sizeCheckEnemy = RankCheck - 3;
    Search(sizeCheckEnemy);
  }
  if (attackDone) SetAnim(isMOve && canMove ? 1 : 0);

  if (!targetAttack) {
    TakeFirstFound();
  } else if (GameObject* t = targetAttack.get()) {
    if (enemies::TargetGone(*t, transform().position(), RankCheck)) targetAttack.reset();
  }
  // No new destination is chosen during a cast.
  if (attackDone) CheckMovetoTarget();
  GrowSearch(dt);
  StepWander(dt);

  // RandomAttack sets this back to the full time, so each cast gets all of it. If the animation's
  // end event does not arrive, the countdown ends the cast and the boss can move and attack again.
  if (timerecheckattack > 0) timerecheckattack -= dt;
  if (timerecheckattack <= 0) {
    attackDone = true;
    timerecheckattack = bosses::kAttackFailsafe;
  }
}

bool BaseBoos::PastLeash(Vec3 target) const {
  // Measured from the boss's home and not from the boss, so a target cannot draw it farther away
  // step by step.
  return HorizontalDistance(target, DefaultPos) >= limitRange;
}

bool BaseBoos::InReach(Vec3 target) const {
  return HorizontalDistance(target, transform().position()) < rangeAttack;
}

void BaseBoos::OnLetGo() {
  // The found list is emptied along with the radius, so the target just let go is not taken again
  // from old results.
  arrEnemy.clear();
  sizeCheckEnemy = 0;
}

Vec3 BaseBoos::WanderOffset(engine::Random& rng) const {
  engine::Vec2 d = engine::Normalized(rng.insideUnitCircle());
  // Normalizing drops the random point's length, so the offset lies on a ring of kWanderRadius and
  // not somewhere inside it. The flat y becomes the world's z.
  return bosses::kWanderRadius * Vec3{d.x, 0, d.y};
}

void BaseBoos::CheckMovetoTarget() {
  Vec3 self = transform().position();
  if (GameObject* target = targetAttack.get()) {
    ChaseTarget(*target);
  } else if (HorizontalDistance(targetMove, self) <= 2) {
    isMOve = false;
    // Within 2 units counts as arrived. Aiming at its own position makes the next distance 0, so
    // the boss rests until something sets a new targetMove.
    targetMove = self;
    isAttack = false;
  } else {
    isMOve = true;
    targetMove = randomPos;
  }
  if (canMove) SetDestination(targetMove);
}

void BaseBoos::RandomAttack() {
  if (!isAttack || DelayAttack > 0) return;
  GameObject* target = targetAttack.get();
  attackDone = false;
  timerecheckattack = bosses::kAttackFailsafe;
  // Marks where the target stands as the cast starts. With LockSkill the spears fly at this mark,
  // so a target that moves on during the wind-up is no longer aimed at.
  if (auto* aim = oldTarget.get(); aim && target)
    aim->transform().set_position(target->transform().position());
  lastSlot = world().random().Range(1, 4);
  // States 0 and 1 are standing and walking, so slots 1 to 3 use states 2 to 4.
  SetAnim(lastSlot + 1);
  // The drawn slot adds its own pause: a base delay of 2 and a slot pause of 1.5 give 3.5 seconds.
  DelayAttack = timeDelayAttack + SlotPause(lastSlot);
  if (target) RotateWithVector(target->transform().position() - transform().position());
}

void BaseBoos::AttackDone() {
  attackDone = true;
  SetAnim(0);
}

void BaseBoos::GetHit(int _getdamage, int _isCrit) {
  if (isDie) return;
  if (isDefense) {
    // A defended hit gets its new health straight from the rule; the recovery timer and the burn
    // are left out of it.
    Health = bosses::DefendedHit(Health, _getdamage, HealthDefault);
    auto* pools = PoolSpawn::Instance();
    GameObject* text = pools ? pools->Spawn(PoolType::txtHit) : nullptr;
    if (auto* label = text ? text->GetComponent<txtHit>() : nullptr) {
      text->transform().set_position(transform().position());
      label->SetVLHealth(std::to_string(_getdamage), engine::Color{0, 1, 0, 1});
    }
  } else {
    runtimeRecovery = enemies::kRecoveryTime;
    // The burn is applied before both the subtraction and the hit text, so the number shown is the
    // damage really taken.
    int d = timeFire > 0 ? enemies::BurnedHit(_getdamage) : _getdamage;
    Health -= d;
    enemies::ShowHitText(world(), transform().position(), d, _isCrit);
  }
  RefreshHealthBar();
  CHeckDie(5);
}

void BaseBoos::RefreshHealthBar() {
  if (MaxHealth == 0) return;
  // The fraction against the level-0 health (the bar clamps it), so a levelled boss shows a
  // full bar until it drops below that; the number is the real health, and below 0 the bar
  // hides at once.
  if (auto* bar = UIHealthCOntrol.get())
    bar->SetimHealth(static_cast<float>(Health), static_cast<float>(HealthDefault));
}

void BaseBoos::Die() {
  // The position is taken once, and the coins and the equipment both drop there.
  Vec3 pos = LeaveFight();
  enemies::DropCoins(pos, bosses::KillValue(MaxHealth));
  auto* store = world().services().store;
  auto* missions = MissionsLoginControl::Instance();
  // Each grant is saved and counted for the missions by the backpack itself.
  if (auto* bp = BackpackControl::Instance())
    for (int i = 0; i < 3; ++i) bp->BonuesEquipment(pos);
  else
    engine::Log().Warning("BossDie: no backpack in the scene, equipment not granted");
  auto* gc = GameControl::Instance();
  // Gold, like the coins and experience, is worked out from MaxHealth, because Health is already
  // used up by now.
  if (gc) gc->ChangeGold(bosses::KillGold(MaxHealth, isHitGold));
  engine::Log().Info("BossDie");
  if (missions) missions->ChangeProcess(typeMission::KillBoss, 1);
  // Through the merchant, so its open panel shows the souls at once.
  if (auto* merchant = NPCMerchant::Instance())
    merchant->ChangeSoul(2);
  else if (store)
    bosses::ChangeSoul(*store, 2);
  if (gc) {
    gc->ChangeExp(bosses::KillExp(MaxHealth));
    gc->ChangeNumE(1);
  }
}

void BaseBoos::OnTriggerEnter(engine::Collider& other) {
  if (isDie) return;
  enemies::TakeHeroHit(other, gameObject(), [this](int d, int crit) { GetHit(d, crit); });
}

void BossControl::Skill1() {
  UsedSkill(typeSk1, vtSkill1);
  if (auto* s = SoundControl::Instance()) s->PlayOther(Aud_Skill1);
}
void BossControl::Skill2() {
  UsedSkill(typeSk2, vtSkill2);
  if (auto* s = SoundControl::Instance()) s->PlayOther(Aud_Skill2);
}
void BossControl::Skill3() {
  UsedSkill(typeSk3, vtSkill3);
  if (auto* s = SoundControl::Instance()) s->PlayOther(Aud_Skill3);
}

void BossControl::UsedSkill(TypeSkillBoss _type, const std::array<int, 3>& _vtSk) {
  auto* lib = SkillEnemy::Instance();
  int t = static_cast<int>(_type);
  // The type comes from data and is used as an index into damageCast, so a value outside the
  // enumeration must stop here. EnumCount must not grow past that array's 8 entries.
  if (!lib || t < 0 || t >= EnumCount<TypeSkillBoss>()) return;
  GameObject* target = targetAttack.get();
  // Without a muzzle object the shots start from the boss itself.
  GameObject* muzzle = PosBullet ? PosBullet.get() : &gameObject();
  Vec3 self = transform().position();
  int count = _vtSk[0], damage = _vtSk[1];
  float angle = static_cast<float>(_vtSk[2]);
  // What the cast armed: one damage per projectile, area or marker it put out now (the red
  // zone counts its meteorites itself as they fall).
  long long armed = 0;
  switch (_type) {
    case TypeSkillBoss::ShootSpear: {
      GameObject* aim = LockSkill ? oldTarget.get() : target;
      lib->ShootSpread(muzzle, aim, idIMBL, angle, count, damage, bosses::kSpearSpeed);
      // Counted only when there is something to aim at: 3 spears of 40 add 120. A negative count
      // adds 0, and the widening comes before the product so that it cannot overflow an int.
      if (aim) armed = static_cast<long long>(std::max(count, 0)) * damage;
      break;
    }
    case TypeSkillBoss::Punch:
      lib->AddPunch(self, damage, FacingAngles());
      armed = damage;
      break;
    case TypeSkillBoss::Tornado: {
      // The direction is flat and of length 1. With no target it stays zero, yet the tornado is
      // still put out and counted.
      Vec3 dir{};
      if (target)
        dir = engine::Normalized(Vec3{target->transform().position().x - self.x, 0,
                                      target->transform().position().z - self.z});
      lib->AddTornado(self, dir, damage);
      armed = damage;
      break;
    }
    case TypeSkillBoss::Bumerang:
      lib->ShootBumerang(&gameObject(), target, bosses::kBumerangDistance,
                         bosses::kBumerangReturnDelay, angle, count, damage,
                         bosses::kBumerangSpeed);
      if (target) armed = static_cast<long long>(std::max(count, 0)) * damage;
      break;
    case TypeSkillBoss::MatricBoom:
      // Without a target the boss itself is the centre, so this skill is counted either way. Note
      // that damage comes before count in this call.
      lib->AddMatricBoom(damage, count, bosses::kMeteorSpread, target ? target : &gameObject());
      armed = static_cast<long long>(std::max(count, 0)) * damage;
      break;
    case TypeSkillBoss::LazeIce:
      lib->AddLaze(muzzle->transform().position(), FacingAngles(), damage, ColorEF);
      armed = damage;
      break;
    case TypeSkillBoss::WaterSpell:
      lib->WaterSpell(muzzle->transform().position(), damage);
      // The number of hits is fixed by the skill, and the slot's count is not used.
      armed = static_cast<long long>(1 + SkillWaterSpell::kCount) * damage;
      break;
    case TypeSkillBoss::RedZone:
      lib->AddRedZone(&gameObject(), target, damage);
      break;
  }
  damageCast[static_cast<std::size_t>(t)] += armed;
}

bool BossControl::OnMessage(std::string_view message) {
  if (message == "Skill1") {
    Skill1();
    return true;
  }
  if (message == "Skill2") {
    Skill2();
    return true;
  }
  if (message == "Skill3") {
    Skill3();
    return true;
  }
  if (message == "AttackDone") {
    AttackDone();
    return true;
  }
  return false;
}

void AnimationBoss::PlaySkill1() {
  engine::Log().Debug("Play Call Skill 1");
  if (auto* p = parent.get()) p->SendMessage("Skill1");
}
void AnimationBoss::PlaySkill2() {
  if (auto* p = parent.get()) p->SendMessage("Skill2");
}
void AnimationBoss::PlaySkill3() {
  if (auto* p = parent.get()) p->SendMessage("Skill3");
}
void AnimationBoss::SkillDone() {
  // The child's event names differ from the boss's: SkillDone is sent on as AttackDone. If the
  // parent is gone the event is lost, and a cast then ends by the failsafe in Update.
  if (auto* p = parent.get()) p->SendMessage("AttackDone");
}

bool AnimationBoss::OnMessage(std::string_view message) {
  if (message == "PlaySkill1")
    PlaySkill1();
  else if (message == "PlaySkill2")
    PlaySkill2();
  else if (message == "PlaySkill3")
    PlaySkill3();
  else if (message == "SkillDone")
    SkillDone();
  else
    return false;
  return true;
}
