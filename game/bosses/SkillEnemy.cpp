#include "game/bosses/SkillEnemy.h"

#include "engine/core/Instance.h"
#include "engine/services/Log.h"
#include "game/bosses/BossRules.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/Traps.h"
#include "game/foundation/PoolSpawn.h"

using engine::GameObject;
using engine::Vec3;

SkillEnemy* SkillEnemy::Instance() { return engine::Instance<SkillEnemy>::get(); }

void SkillEnemy::Awake() {
  if (engine::Instance<SkillEnemy>::get() && engine::Instance<SkillEnemy>::get() != this) {
    world().Destroy(gameObject());
    return;
  }
  engine::Instance<SkillEnemy>::ClaimLast(*this);
}

void SkillEnemy::OnDestroy() { engine::Instance<SkillEnemy>::Release(*this); }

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
  if (auto* area = go->GetComponent<DamageEnemy>()) area->SetInfor(_Damage, 1);
  go->SetActive(true);
}
