/*
 * Runs the hero frame by frame. Start loads the saved hero list and composes dataPlayer, and the
 * hit, crit and damage methods then read that shared record. Update works only while isControl is
 * set, in a fixed order: grow the search radius, walk, choose or drop targetAttack, start the
 * shooting animation, turn the model, then run the recovery, dash and immortality timers. Shots
 * leave later, when the animation calls Shoot. Hits arrive through OnTriggerEnter and GetHit, and
 * death hands Update over to ResetPlayer until the hero stands up again.
 */
#include "game/hero/PlayerControl.h"

#include "game/progression/HeroesRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Instance.h"
#include "engine/math/Portable.h"
#include "engine/services/Log.h"
#include "game/camera/CamReviewPlayer.h"
#include "game/enemies/Traps.h"
#include "game/foundation/FightRoster.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/foundation/SavedJson.h"
#include "game/hero/HeroLinks.h"
#include "game/hero/InforBullet.h"
#include "game/state/ExpCurve.h"
#include "game/state/GameControl.h"
#include "game/state/SoundControl.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr engine::Color kMiss{0, 1, 1, 1};
constexpr engine::Color kShield{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kHeal{0, 1, 0, 1};
}  // namespace

int ReadLevelPlayer(const engine::SettingsStore& store) {
  return ClampLevelPlayer(store.GetInt(KeySave::LevelPlayer, 1));
}

PlayerControl* PlayerControl::Instance() { return engine::Instance<PlayerControl>::get(); }

void PlayerControl::Awake() { engine::Instance<PlayerControl>::ClaimLast(*this); }
void PlayerControl::OnEnable() { FightRoster::Join(FightRoster::Of(world()).heroes, this); }
void PlayerControl::OnDisable() { FightRoster::Leave(FightRoster::Of(world()).heroes, this); }
void PlayerControl::OnDestroy() { engine::Instance<PlayerControl>::Release(*this); }

float PlayerControl::YawOf(float x, float z) {
  // A zero z would divide by zero, so it becomes 0.01: (1, 0) gives about 89.4 degrees, not
  // exactly 90. The arctangent alone covers only half a turn, so a negative z adds 180: (1, -1)
  // gives -45 + 180 = 135.
  float zz = z == 0 ? 0.01f : z;
  return engine::portable::Atan(x / zz) * 57.29578f + (zz >= 0 ? -90.0f : 90.0f) + 90.0f;
}

// ---- stats

void PlayerControl::UpdateInforPlayer() {
  // The order matters. LoadInforDefault overwrites dataPlayer, so calling this again does not
  // stack the bonuses, and it also undoes the caps that rolls write into the stats. MaxHealth is
  // taken last, once both bonuses are in.
  LoadInforDefault();
  GetDataNPC1();
  GetDataBackpack();
  GetInforHeroes();
}

// Falls back to the first model at hero level 1 when no record is selected. Otherwise the first
// selected record supplies the level and, if its idHeroes points to a live model, the base stats.
void PlayerControl::LoadInforDefault() {
  int h = 1;
  defauData = {};
  if (!ListHeroes.empty())
    if (auto* m = ListHeroes[0].get()) defauData = m->DataHeroes;
  for (std::size_t i = 0; i < ListDataHeroes.size(); ++i) {
    const DataHeroes& rec = ListDataHeroes[i];
    if (!rec.isSelect) continue;
    if (rec.idHeroes >= 0 && static_cast<std::size_t>(rec.idHeroes) < ListHeroes.size())
      if (auto* m = ListHeroes[static_cast<std::size_t>(rec.idHeroes)].get())
        defauData = m->DataHeroes;
    h = rec.LevelHeroes;
    // The model of the record's hero, as its stats are (not the record's place in the list).
    SetInforHeroes(rec.idHeroes);
    break;
  }
  int P = ReadLevelPlayer(*world().services().store);
  dataPlayer = ComposeBaseStats(P, h, defauData);
}

void PlayerControl::GetDataNPC1() {
  if (!HeroLinks::masterBonus) return;
  inforFromNPC = HeroLinks::masterBonus();
  AddStats(dataPlayer, inforFromNPC);
  engine::Log().Debug("get data NPC");
  engine::Log().Debug("dataplayer.health:{}", dataPlayer.Health);
}

void PlayerControl::GetDataBackpack() {
  if (!HeroLinks::backpackBonus) return;
  inforFromBackpack = HeroLinks::backpackBonus();
  AddStats(dataPlayer, inforFromBackpack);
  engine::Log().Debug("get data Backpack");
}

void PlayerControl::GetInforHeroes() {
  engine::Log().Debug("6Health:{}  MaxHealth:{}", Health, MaxHealth);
  // Health is only ever lowered here, so a higher maximum does not heal: 80 of 100 becomes 80 of
  // 120, while a new maximum of 60 cuts it to 60.
  MaxHealth = dataPlayer.Health;
  if (Health > MaxHealth) Health = MaxHealth;
}

// Shows the model at index _id and hides the others, then hands its animator and gun mount to the
// hero. With no model at that index all are hidden, and Anim and the gun holder stay as they were.
void PlayerControl::SetInforHeroes(int _id) {
  InforHeroes* shown = nullptr;
  for (std::size_t i = 0; i < ListHeroes.size(); ++i) {
    InforHeroes* m = ListHeroes[i].get();
    if (!m) continue;
    bool on = static_cast<int>(i) == _id;
    m->gameObject().SetActive(on);
    if (on) shown = m;
  }
  if (!shown) return;
  Anim = shown->Anim;
  if (auto* preview = CamReviewPlayer::instance()) preview->SetPLayerReview(_id);
  GameObject* holder = WeapondContainer.get();
  GameObject* mount = shown->PosGun.get();
  if (holder && mount) {
    // The local pose is relative to the parent, so it is reset only after the holder hangs on the
    // new mount.
    holder->transform().SetParent(&mount->transform());
    holder->transform().set_localScale({1, 1, 1});
    holder->transform().set_localPosition({0, 0, 0});
    holder->transform().set_localEulerAngles({0, 0, 0});
  }
}

void PlayerControl::GetDataHeroes() {
  auto& store = *world().services().store;
  std::string text = store.GetString(KeySave::DataHeroes, saved::kNull);
  if (text == saved::kNull) engine::Log().Debug("tao moi data NpC");
  ListDataHeroes =
      saved::LoadOrCreateList<DataHeroes>(store, KeySave::DataHeroes, saved::kNull, [this] {
        std::vector<DataHeroes> list;
        // One record is made per slot, even for an empty one, so that a record's idHeroes equals
        // its model's index. Hero 0 starts unlocked and selected, which gives LoadInforDefault a
        // record to find.
        for (std::size_t i = 0; i < ListHeroes.size(); ++i) {
          DataHeroes d;
          d.idHeroes = static_cast<int>(i);
          if (auto* m = ListHeroes[i].get()) {
            d.VlUnlock = m->gemUnlock;
            d.isUnlock = m->isUnlock;
            d.MaxLevel = m->MaxLevel;
          }
          if (i == 0) d.isSelect = d.isUnlock = true;
          list.push_back(d);
        }
        return list;
      });
  engine::Log().Debug("lay du lieu data NpC");
  JoinDataHeroes();
  if (HeroLinks::heroesPanel) HeroLinks::heroesPanel(*this);
}

// The roster joined to the models (heroes_rules::Join): a repaired list is written back, the
// text as loaded kept beside the key.
void PlayerControl::JoinDataHeroes() {
  std::vector<heroes_rules::ModelFacts> models;
  for (const auto& r : ListHeroes) {
    const InforHeroes* m = r.get();
    // An empty slot still adds default facts, which keeps the positions in this list equal to the
    // hero ids.
    models.push_back(m ? heroes_rules::ModelFacts{m->gemUnlock, m->isUnlock, m->MaxLevel}
                       : heroes_rules::ModelFacts{});
  }
  std::vector<std::string> notes;
  std::vector<DataHeroes> joined = heroes_rules::Join(ListDataHeroes, models, notes);
  if (joined == ListDataHeroes) return;
  for (const std::string& n : notes) engine::Log().Warning("DataHeroes: {}", n);
  auto& store = *world().services().store;
  std::string aside = std::string(KeySave::DataHeroes) + std::string(saved::kCorruptSuffix);
  // The stored text must be copied aside before WriteList replaces it under the same key.
  store.SetString(aside, store.GetString(KeySave::DataHeroes, saved::kNull));
  ListDataHeroes = std::move(joined);
  saved::WriteList(store, KeySave::DataHeroes, ListDataHeroes);
}

void PlayerControl::SaveDataHeroes() {
  saved::WriteList(*world().services().store, KeySave::DataHeroes, ListDataHeroes);
  // A changed selection or level alters the base stats and the shown model, so saving recomposes
  // them at once.
  UpdateInforPlayer();
}

void PlayerControl::ReloadCamHeroes() {
  auto* preview = CamReviewPlayer::instance();
  if (!preview) return;
  for (std::size_t i = 0; i < ListDataHeroes.size(); ++i)
    if (ListDataHeroes[i].isSelect) preview->SetPLayerReview(static_cast<int>(i));
}

void PlayerControl::MoveCamtoPlayer() {
  if (GameObject* rig = ParentCam.get()) rig->transform().set_position(pos());
}

// ---- damage

bool PlayerControl::CheckHeadShoot() {
  // The cap is written back into dataPlayer. At 50 the roll succeeds for 0 to 50, which is 51
  // times in 100.
  dataPlayer.HeadShoot = std::min(dataPlayer.HeadShoot, kCapHeadShoot);
  return RollPercent(world().random(), dataPlayer.HeadShoot);
}

int PlayerControl::CheckCrit() { return RollCrit(dataPlayer, world().random()); }

int PlayerControl::GetDamage(int _cr) { return ShotDamage(dataPlayer, _cr, OneHit); }

// A non-null colour selects the coloured text and ignores cr; a null one lets cr choose the style.
// The random offset within a unit circle keeps texts of quick successive hits from covering each
// other.
void PlayerControl::ShowHitText(const std::string& text, const engine::Color* colour, int cr) {
  auto* pools = PoolSpawn::Instance();
  GameObject* go = pools ? pools->Spawn(PoolType::txtHit) : nullptr;
  if (!go) return;
  Vec2 r = world().random().insideUnitCircle();
  go->transform().set_position(pos() + Vec3{r.x, r.y, 0});
  auto* t = go->GetComponent<txtHit>();
  if (!t) return;
  if (colour)
    t->SetVLHealth(text, *colour);
  else
    t->SetVL(text, cr);
}

void PlayerControl::RefreshHealthBar() {
  if (MaxHealth == 0) return;
  if (auto* bar = UIHealthCOntrol.get())
    bar->SetimHealth(static_cast<float>(Health), static_cast<float>(MaxHealth));
}

// Immortality is tested first, then dodge, then resistance. A dodged hit ends before the damage,
// the death check and the sound.
void PlayerControl::GetHit(int _getdamage, int _isCrit) {
  if (Immortal) return;
  dataPlayer.Dodge = std::min(dataPlayer.Dodge, kCapDodge);
  if (RollPercent(world().random(), dataPlayer.Dodge)) {
    ShowHitText("Miss", &kMiss, 0);
    return;
  }
  int d = NetDamage(_getdamage, dataPlayer.Resistance);
  // Resistance can exceed the damage: 30 against 40 nets -10, which must not heal, so 0 is taken
  // and the text reads Shield.
  int taken = std::max(d, 0);
  Health = ClampToInt(static_cast<std::int64_t>(Health) - taken);
  if (d <= 0)
    ShowHitText("Shield", &kShield, 0);
  else
    ShowHitText(std::to_string(taken), nullptr, _isCrit);
  RefreshHealthBar();
  CHeckDie();
  if (auto* sound = SoundControl::Instance()) sound->PlayHit();
}

void PlayerControl::BonuesHealth(int _Health) {
  if (isDie) return;
  // The sum is made in 64 bits and kept between 0 and MaxHealth. The text shows the amount
  // offered, not the amount gained: 95 + 10 with a maximum of 100 ends at 100 and still reads 10.
  std::int64_t h = std::min<std::int64_t>(static_cast<std::int64_t>(Health) + _Health, MaxHealth);
  Health = ClampToInt(std::max<std::int64_t>(h, 0));
  ShowHitText(std::to_string(_Health), &kHeal, 0);
  RefreshHealthBar();
}

// Does not redraw the bar; a caller that wants it updated must call RefreshHealthBar.
void PlayerControl::SetFullHealth() { Health = MaxHealth; }

void PlayerControl::OnTriggerEnter(engine::Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(KeySave::BulletEnemy)) {
    if (auto* b = o.GetComponent<InforBullet>()) GetHit(b->Damage, b->isCrit);
    RefreshHealthBar();
  } else if (o.CompareTag(KeySave::DamageEnemy)) {
    if (auto* area = o.GetComponent<DamageEnemy>()) GetHit(area->Damage, 0);
    RefreshHealthBar();
  }
}

void PlayerControl::CHeckDie() {
  // The isDie test lets one death run this only once, so further hits on a dead hero do not call
  // EndGame again.
  if (isDie || Health > 0) return;
  timeDash = 0;
  isMove = false;
  isDie = true;
  timeResetPlayer = 3;
  // The death animation skips the time check, so a dash animation still holding the lock cannot
  // block it.
  SetAnim(3, false, 0);
  isControl = false;
  if (auto* gc = GameControl::Instance()) gc->EndGame();
}

void PlayerControl::ResetPlayer() {
  // Called each frame while dead; it counts the 3 seconds set at death down below zero before the
  // hero returns to startPos.
  if (timeResetPlayer >= 0) {
    timeResetPlayer -= world().time().deltaTime();
    return;
  }
  UpdateInforPlayer();
  transform().set_position(startPos);
  if (GameObject* rig = ParentCam.get()) rig->transform().set_position(pos() + Vec3{0, 0, 25});
  isMove = true;
  isDie = false;
}

// ---- guns

void PlayerControl::CheckGun(const std::string* _other, std::string_view _itemName) {
  if (!_other) {
    engine::Log().Debug("Check Gun Null");
    for (auto& g : ListGun)
      if (auto* gun = g.get()) gun->gameObject().SetActive(false);
    GUn = GunDefault;
    // An earlier gun item hid the default gun: show it again, muzzle flash and all.
    if (auto* def = GunDefault.get()) def->gameObject().SetActive(true);
    return;
  }
  engine::Log().Debug("Check Gun{}", _itemName);
  // GUn starts at the default gun and is replaced only when a gun's type name equals the item
  // text, so an unmatched text still leaves GUn set.
  GUn = GunDefault;
  if (auto* def = GunDefault.get()) def->gameObject().SetActive(false);
  for (auto& g : ListGun)
    if (auto* gun = g.get()) gun->gameObject().SetActive(false);
  for (auto& g : ListGun) {
    auto* gun = g.get();
    if (gun && *_other == EnumName(gun->_typeGun)) {
      GUn = g;
      gun->gameObject().SetActive(true);
    }
  }
}

void PlayerControl::Shoot() {
  GameObject* tg = targetAttack.get();
  if (!tg) return;
  if (auto* gun = GUn.get()) gun->Shoot(tg);
}

void PlayerControl::ShootDone() {
  if (auto* a = Anim.get()) a->SetBool("isShoot", false);
}

// ---- animation

void PlayerControl::SetAnim(int _id, bool _checkTIme, float _timeCHangeAnim) {
  // Repeating the current id does nothing, not even to the timer. With _checkTIme, a change is
  // refused while the previous lock runs and otherwise sets a new one: a dash locks for 0.3
  // seconds, so the idle and walk requests made each frame cannot replace it.
  if (_id == oldAnim) return;
  if (_checkTIme) {
    if (timeChangeAnim > 0) return;
    timeChangeAnim = _timeCHangeAnim;
  }
  if (auto* a = Anim.get()) a->SetInteger("StatusAnim", _id);
  oldAnim = _id;
}

void PlayerControl::FaceModel(float yaw) {
  if (auto* a = Anim.get()) a->transform().set_eulerAngles({0, yaw, 0});
}

void PlayerControl::TurnParentTarget(float yaw) {
  if (GameObject* p = parentTarget.get()) p->transform().set_eulerAngles({0, yaw, 0});
}

float PlayerControl::YawToTarget() const {
  // Needs a live targetAttack; callers test it first.
  Vec3 d = targetAttack->transform().position() - pos();
  return YawOf(d.x, d.z);
}

// ---- frame

void PlayerControl::Start() {
  isDie = true;
  startPos = pos();
  if (auto* cam = Cam.get())
    if (auto* parent = cam->transform().parent()) ParentCam = parent->gameObject().ref();
  GetDataHeroes();
  UpdateInforPlayer();
  isDie = false;
  // The huge value is a starting point for GetInforHeroes, which cuts Health down to the composed
  // maximum: with 500 composed, the hero starts at 500 of 500.
  MaxHealth = Health = 999999;
  GetInforHeroes();
  if (HeroLinks::newbieOffer) HeroLinks::newbieOffer();
}

bool PlayerControl::JoyPushed() const {
  const Joystick* j = Joy.get();
  return j && j->isHolding && j->JoyValue.magnitude() > 0.2f;
}

void PlayerControl::Update() {
  if (!isControl) return;
  float dt = world().time().deltaTime();
  if (isDie) {
    // The collider is off while dead so that it takes no hits; the last step of a living frame
    // turns it on again.
    if (auto* c = Col.get()) c->set_enabled(false);
    ResetPlayer();
    return;
  }
  // 1. The search sphere grows from 0 while there is no target.
  if (sizeCheckEnemy < RankCheck && !targetAttack)
    sizeCheckEnemy += 10 * dt;
  else
    sizeCheckEnemy = 0;
  // 2.
  CheckMoveSephereCast();
  // 3. A dead entry is dropped, or it would block every later search.
  std::erase_if(arrEnemy, [](const engine::Ref<engine::Collider>& c) { return !c; });
  // The growth step can overshoot, so 8.2 is cut to a RankCheck of 8. That full radius is searched
  // once, and the next frame starts again from 0. Growing from 0 makes near enemies turn up before
  // far ones.
  sizeCheckEnemy = std::min(sizeCheckEnemy, RankCheck);
  if (!targetAttack && arrEnemy.empty())
    arrEnemy = engine::Physics::Of(world()).OverlapSphere(pos(), sizeCheckEnemy, layerCheckEnemy);
  // 4.-6.
  CheckTargetAttack();
  checkAttack();
  CheckRotate();
  // 7. Recovery tick.
  if (runTimeRecovery > 0) {
    runTimeRecovery -= dt;
  } else if (Health < MaxHealth && dataPlayer.HealthRecovery > 0) {
    // The timer also runs at full health, so the first wound after a quiet spell heals at once and
    // later ticks follow 5 seconds apart.
    BonuesHealth(dataPlayer.HealthRecovery);
    runTimeRecovery = 5;
  }
  // 8.
  if (timeChangeAnim >= 0) timeChangeAnim -= dt;
  // 9. Dash motion.
  if (timeDash > 0) {
    // At 15 units a second for 0.48 seconds a dash covers about 7.2 units, so in the open the time
    // ends it well before the point 14 units away.
    transform().set_position(engine::MoveTowards(pos(), vtDash, 15 * dt));
    timeDash -= dt;
  }
  // 10.
  if (timeImmortal > 0) {
    // Immortal is recomputed from timeImmortal every living frame, so a value set directly lasts
    // only until this step.
    Immortal = true;
    timeImmortal -= dt;
  } else {
    Immortal = false;
  }
  // 11.
  if (auto* c = Col.get()) c->set_enabled(true);
}

void PlayerControl::CheckMoveSephereCast() {
  const Joystick* joy = Joy.get();
  if (!isMove || !joy) return;
  float dt = world().time().deltaTime();
  if (auto* cam = Cam.get()) {
    // The view widens to sizeCam while the stick is held and narrows to 5 below it on release, at
    // 5 a second, so a full change takes about one second.
    if (joy->isHolding && cam->fieldOfView < sizeCam)
      cam->fieldOfView += 5 * dt;
    else if (!joy->isHolding && cam->fieldOfView > sizeCam - 5)
      cam->fieldOfView -= 5 * dt;
  }
  if (!JoyPushed()) {
    SetAnim(0, true, 0);
    return;
  }
  float joyYaw = YawOf(joy->JoyValue.x, joy->JoyValue.y);
  TurnParentTarget(joyYaw);
  SetAnim(1, true, 0);
  // With a target the model faces the enemy while parentTarget keeps the stick's direction, so the
  // hero can walk one way and aim another.
  FaceModel(targetAttack ? YawToTarget() : joyYaw);
  GameObject* walkPoint = target.get();
  if (!walkPoint) return;
  Vec3 goal = walkPoint->transform().position();
  Vec3 d = engine::Normalized(goal - pos());
  float radius = 0.5f * transform().lossyScale().x;
  if (auto hit = engine::Physics::Of(world()).SphereCast(pos(), radius, d, 1.2f, LayerCheckWall))
    goal = pos() + d * (hit->distance - 0.3f);
  transform().set_position(engine::MoveTowards(pos(), goal, speed * dt));
}

void PlayerControl::CheckTargetAttack() {
  GameObject* tg = targetAttack.get();
  if (!tg) {
    targetAttack.reset();
    if (!arrEnemy.empty())
      if (engine::Collider* first = arrEnemy.front().get())
        targetAttack = first->gameObject().ref();
    return;
  }
  auto* col = tg->GetComponent<engine::Collider>();
  // The extra unit keeps a target found at the edge of the range from being dropped as soon as it
  // steps back.
  bool keep = tg->activeInHierarchy() && col && col->enabled() &&
              engine::Distance(tg->transform().position(), pos()) <= RankCheck + 1;
  if (keep) return;
  // The radius is 0 here, because Update resets it while a target is held. This replaces the old
  // list with whatever overlaps the hero's position, and the search then grows afresh.
  arrEnemy = engine::Physics::Of(world()).OverlapSphere(pos(), sizeCheckEnemy, layerCheckEnemy);
  targetAttack.reset();
}

void PlayerControl::checkAttack() {
  if (CooldownAttack >= 0) {
    CooldownAttack -= world().time().deltaTime();
  } else if (targetAttack && timeDash <= 0) {
    // Only starts the animation; the animation's own call to Shoot fires the gun. A dash delays
    // the attack without restarting the cooldown.
    if (auto* a = Anim.get()) a->SetBool("isShoot", true);
    CooldownAttack = timeAttack;
  }
}

void PlayerControl::CheckRotate() {
  const Joystick* joy = Joy.get();
  if (!joy || timeDash > 0) return;
  if (JoyPushed()) {
    float joyYaw = YawOf(joy->JoyValue.x, joy->JoyValue.y);
    TurnParentTarget(joyYaw);
    if (!targetAttack) FaceModel(joyYaw);
  }
  if (targetAttack) FaceModel(YawToTarget());
}

void PlayerControl::DashPlayer(Vec2 _vtDash) {
  if (!isControl || isDie || timeDash > 0) return;
  engine::Log().Debug("DashPlayer");
  FaceModel(YawOf(_vtDash.x, _vtDash.y));
  SetAnim(2, true, 0.3f);
  Vec3 d = engine::Normalized(Vec3{_vtDash.x, 0, _vtDash.y});
  float radius = 0.5f * transform().lossyScale().x;
  Vec3 p = pos();
  // The cast starts one unit back so that a wall the hero already touches lies ahead of it. Its
  // length of 15 then reaches 14 units past the hero, the same as an open dash.
  if (auto hit = engine::Physics::Of(world()).SphereCast(p - d, radius, d, 15, LayerCheckWall)) {
    engine::Log().Debug("va vao tuong");
    // vtDash is a world point, not a velocity. It lies 0.9 before the contact at the hero's own
    // height: a wall touched at x = 10 on a dash along +x gives 9.1.
    vtDash = {hit->point.x - 0.9f * d.x, p.y, hit->point.z - 0.9f * d.z};
  } else {
    engine::Log().Debug("khong va vao tuong");
    vtDash = p + d * 14;
  }
  timeDash = 0.48f;
}
