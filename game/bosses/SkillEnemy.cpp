/*
 * Launches the boss skills' objects, most from reuse lists and the straight fan of ShootSpread
 * from the shared PoolSpawn. A launch through the lists asks GetFrom for an object, places it,
 * hands it this cast's damage and activates it, and it gives up quietly when no object can be had.
 * An object becomes reusable simply by being inactive, so activation is also what marks it as
 * taken. Awake claims the shared instance that Instance() returns and OnDestroy releases it.
 */
#include "game/bosses/SkillEnemy.h"

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "game/bosses/BossRules.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/Traps.h"
#include "game/foundation/PoolSpawn.h"
#include "game/skills/Bumerang.h"
#include "game/skills/DelaySkill.h"
#include "game/skills/LazerWind.h"
#include "game/skills/MoveObj.h"
#include "game/skills/RedZone.h"
#include "game/skills/SkillWaterSpell.h"

using engine::GameObject;
using engine::Vec3;

SkillEnemy* SkillEnemy::Instance() { return engine::Instance<SkillEnemy>::get(); }

void SkillEnemy::Awake() {
  // A second copy destroys its whole game object and returns before the claim, so the copy already
  // registered stays the shared one.
  if (engine::Instance<SkillEnemy>::get() && engine::Instance<SkillEnemy>::get() != this) {
    world().Destroy(gameObject());
    return;
  }
  engine::Instance<SkillEnemy>::ClaimLast(*this);
}

void SkillEnemy::OnDestroy() { engine::Instance<SkillEnemy>::Release(*this); }

// The scan runs to the end instead of stopping at the first match: with entries inactive, active,
// inactive it returns the third. A reused object comes back still inactive, and until the caller
// activates it another call would return the same one.
GameObject* SkillEnemy::GetFrom(const engine::Prefab& tpl,
                                std::vector<engine::Ref<GameObject>>& list) {
  engine::Log().Debug("Call GetEFBL");
  if (!tpl.build) return nullptr;
  GameObject* found = nullptr;
  if (list.empty()) {
    engine::Log().Debug("firt EFBL");
  } else {
    for (auto& r : list) {
      GameObject* go = r.get();
      // Entries whose object no longer exists are passed over but stay in the list.
      if (go && !go->activeSelf()) {
        engine::Log().Debug("old EFBL");
        found = go;
      }
    }
    if (found) return found;
    engine::Log().Debug("new EFBL");
  }
  GameObject& made = world().Instantiate(tpl);
  list.push_back(made.ref());
  return &made;
}

// Start and target are read once, so the whole fan shares one axis even if either moves. With
// _numbl = 3 and _angle = 20 the missiles leave at 0, +20 and -20 degrees; a fourth would go to
// +40 and leave the fan lopsided.
void SkillEnemy::ShootSpread(GameObject* _startPos, GameObject* _tg, int _idImBL, float _angle,
                             int _numbl, int _dmg, float _speedBl) {
  if (!_tg) return;
  engine::Log().Debug("Call SHoot");
  if (_numbl <= 0 || !_startPos) return;
  auto* pools = PoolSpawn::Instance();
  if (!pools) return;
  Vec3 start = _startPos->transform().position();
  Vec3 target = _tg->transform().position();
  for (int i = 1; i <= _numbl; ++i) {
    GameObject* shot = pools->Spawn(PoolType::BulletE);
    auto* bl = shot ? shot->GetComponent<BulletEnemy>() : nullptr;
    // Running out of usable missiles ends the fan here; those launched earlier in the loop keep
    // flying.
    if (!bl) return;
    shot->transform().set_position(start);
    bl->speedBL = _speedBl;
    bl->SetTypeImageBL(_idImBL);
    bl->SetinforBulletVector(start, bosses::FanDirection(start, target, i, _angle), _dmg, 0, 1);
  }
}

void SkillEnemy::AddPunch(Vec3 _Pos, int _Damage, Vec3 _eulerangles) {
  GameObject* go = getPunch();
  if (!go) return;
  go->transform().set_position(_Pos);
  go->transform().set_eulerAngles(_eulerangles);
  // Set before activation, so a reused area does not go live with the damage of its previous cast.
  if (auto* area = go->GetComponent<DamageEnemy>()) area->SetInfor(_Damage, 1);
  go->SetActive(true);
}

namespace {
// The tornado's travel: speed in units per second, and the delay its mover is given.
constexpr float kTornadoSpeed = 5, kTornadoDelay = 1.5f;
}  // namespace

void SkillEnemy::AddTornado(Vec3 _startPos, Vec3 _vtMove, int _Damage) {
  GameObject* go = getTornado();
  if (!go) return;
  go->transform().set_position(_startPos);
  if (auto* area = go->GetComponent<DamageEnemy>()) area->SetInfor(_Damage, 1);
  go->SetActive(true);
  if (auto* mover = go->GetComponent<MoveObj>())
    mover->SetinforMoveVector(true, kTornadoDelay, _startPos, _vtMove, kTornadoSpeed);
}

void SkillEnemy::ShootBumerang(GameObject* _startPos, GameObject* _tg, float _Distan, float _timedl,
                               float _angle, int _numbl, int _dmg, float _speedBl) {
  if (!_tg) {
    engine::Log().Debug("tgnull");
    return;
  }
  engine::Log().Debug("Call SHoot");
  if (_numbl <= 0 || !_startPos) return;
  Vec3 start = _startPos->transform().position();
  Vec3 target = _tg->transform().position();
  for (int i = 1; i <= _numbl; ++i) {
    GameObject* go = getBumerang();
    auto* bm = go ? go->GetComponent<Bumerang>() : nullptr;
    if (!bm) return;
    go->transform().set_position(start);
    bm->speedBL = _speedBl;
    Vec3 dir = bosses::FanDirection(start, target, i, _angle);
    engine::Log().Debug("vtm2({}, {}, {})", dir.x, dir.y, dir.z);
    // Activation has to happen inside the loop: an object left inactive would be handed out again
    // by getBumerang for the next missile of the same fan.
    go->SetActive(true);
    bm->SetinforBumerang(start, dir, _Distan, _timedl, _dmg, false, 1);
    if (auto* area = go->GetComponent<DamageEnemy>()) area->SetInfor(_dmg, 1);
  }
}

void SkillEnemy::AddMatricBoom(int _dmg, int _numB, float _rangeSkill, GameObject* _tg) {
  if (!_tg) return;
  Vec3 centre = _tg->transform().position();
  for (int i = 0; i < _numB; ++i) {
    GameObject* go = getMeteorite();
    if (!go) return;
    Vec3 at = centre;
    if (i > 0) {
      // The random point is scaled on x and z and keeps the centre's height. With centre (10, 0,
      // 4), range 11 and p = (0.5, -0.5) the marker lands at (15.5, 0, -1.5).
      engine::Vec2 p = world().random().insideUnitCircle();
      at = centre + _rangeSkill * Vec3{p.x, 0, p.y};
    }
    go->transform().set_position(at);
    if (auto* d = go->GetComponent<DelaySkill>()) d->Damage = _dmg;
    go->SetActive(true);
  }
}

void SkillEnemy::AddLaze(Vec3 _POs, Vec3 _eulerAngles, int _Damage, engine::Color _cl) {
  GameObject* go = getLazeIce();
  if (!go) return;
  go->transform().set_position(_POs);
  go->transform().set_eulerAngles(_eulerAngles);
  if (auto* beam = go->GetComponent<LazerWind>()) beam->SetInfor(_Damage, _cl);
  go->SetActive(true);
}

void SkillEnemy::WaterSpell(Vec3 _Pos, int _Damage) {
  GameObject* go = getWaterSpell();
  if (!go) return;
  go->transform().set_position(_Pos);
  if (auto* caster = go->GetComponent<SkillWaterSpell>()) caster->Damage = _Damage;
  go->SetActive(true);
}

void SkillEnemy::AddRedZone(GameObject* _Pos, GameObject* _tg, int DMG) {
  if (!_Pos) return;
  GameObject* go = getRedZone();
  if (!go) return;
  go->transform().set_position(_Pos->transform().position());
  go->SetActive(true);
  if (auto* zone = go->GetComponent<RedZone>()) {
    // A missing target is written as an empty reference, since a reused zone would otherwise keep
    // the target of its previous cast.
    zone->target = _tg ? _tg->ref() : engine::Ref<GameObject>();
    zone->Damage = DMG;
    zone->castBy = _Pos->ref();
  }
}
