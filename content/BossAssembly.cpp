#include "content/BossAssembly.h"

#include "content/CombatHud.h"
#include "content/EnemyAssembly.h"
#include "content/TemplateBuilder.h"
#include "content/UnitRig.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/bosses/BossControl.h"
#include "game/bosses/SkillEnemy.h"
#include "game/foundation/KeySave.h"

namespace grimward {

using engine::GameObject;
using engine::World;

BossTemplate BossTemplateFrom(const ContentSet& content, const BossData& b) {
  BossTemplate t;
  t.type = b.type;
  t.HealthDefault = b.healthDefault;
  t.RankCheck = b.rankCheck;
  t.rangeAttack = b.rangeAttack;
  t.timeDelayAttack = b.timeDelayAttack;
  for (std::size_t i = 0; i < t.timeSkill.size() && i < b.timeSkill.size(); ++i)
    t.timeSkill[i] = b.timeSkill[i];
  t.limitRange = b.limitRange;
  t.timerandomPos = b.timeRandomPos;
  t.canMove = b.canMove;
  t.isDelayDie = b.delayDie;
  t.isDefense = b.isDefense;
  t.LockSkill = b.lockSkill;
  t.idIMBL = b.projectileLook;
  t.ColorEF = b.colorEF;
  for (std::size_t i = 0; i < t.slots.size() && i < b.slots.size(); ++i) {
    const BossSlotData& s = b.slots[i];
    t.slots[i] = {s.skill, s.count, s.damage, s.angle,
                  s.sfx.empty() ? engine::ClipRef{} : ClipOf(content, s.sfx)};
  }
  t.agentSpeed = b.agent.speed;
  t.agentRadius = b.agent.radius;
  t.colliderRadius = b.colliderRadius;
  t.colliderHeight = b.colliderHeight;
  t.healthBarY = b.healthBarY;
  if (const TemplateData* model = content.Template(b.model)) t.model = model->visual;
  if (const RigData* rig = content.Rig(b.rig)) t.rig = BuildAnimController(*rig);
  return t;
}

engine::Prefab BossPrefab(const BossTemplate& t) {
  std::string name(EnumName(t.type));
  return {
      name, true, [t, name](GameObject& root, World& w) {
        root.tag = KeySave::Boss;
        root.layer = LayerIndex(GameLayer::Enemy);
        UnitBody unit = AddUnitBody(root, t.colliderRadius, t.colliderHeight,
                                    t.canMove ? t.agentSpeed : 0, t.agentRadius);
        auto& b = root.AddComponent<BossControl>();
        b.HealthDefault = t.HealthDefault;
        b.RankCheck = t.RankCheck;
        b.rangeAttack = t.rangeAttack;
        b.timeDelayAttack = t.timeDelayAttack;
        b.timeSkill1 = t.timeSkill[0];
        b.timeSkill2 = t.timeSkill[1];
        b.timeSkill3 = t.timeSkill[2];
        b.limitRange = t.limitRange;
        b.timerandomPos = t.timerandomPos;
        b.canMove = t.canMove;
        b.isDelayDie = t.isDelayDie;
        b.isDefense = t.isDefense;
        b.LockSkill = t.LockSkill;
        b.idIMBL = t.idIMBL;
        b.ColorEF = t.ColorEF;
        b.typeSk1 = t.slots[0].skill;
        b.typeSk2 = t.slots[1].skill;
        b.typeSk3 = t.slots[2].skill;
        auto vec = [](const BossSlot& s) { return std::array<int, 3>{s.count, s.damage, s.angle}; };
        b.vtSkill1 = vec(t.slots[0]);
        b.vtSkill2 = vec(t.slots[1]);
        b.vtSkill3 = vec(t.slots[2]);
        b.Aud_Skill1 = t.slots[0].sfx;
        b.Aud_Skill2 = t.slots[1].sfx;
        b.Aud_Skill3 = t.slots[2].sfx;
        b.layerCheckEnemy = masks::Hero;
        b.Col = engine::RefTo(unit.col);
        b.navMesh = engine::RefTo(unit.agent);
        UnitRig rig{name, t.model, t.rig, {0, 1.8f, 1.0f}, [&root](GameObject& model) {
                      model.AddComponent<AnimationBoss>().parent = root.ref();
                    }};
        BuildUnitRig(w, root, b, rig);
        GameObject& revive = w.CreateEmpty("txtTimeRevice", &root.transform());
        revive.SetActive(false);
        b.txtTimeRevice = revive.ref();
        GameObject& aim = w.CreateEmpty("oldTarget");
        b.oldTarget = aim.ref();
        // Pet bolts look for this tag; they reach the unit through the parent.
        GameObject& pet = w.CreateEmpty("PetHitbox", &root.transform());
        pet.tag = KeySave::BossEnemy;
        pet.layer = LayerIndex(GameLayer::BossHitbox);
        SetUnitCapsule(pet.AddComponent<engine::Collider>(), t.colliderRadius, t.colliderHeight);
        b.UIHealthCOntrol = engine::RefTo(BuildHealthBar(w, root, true, false, t.healthBarY));
      }};
}

GameObject& BuildSkillLibrary(World& w, GameObject* parent) {
  GameObject& go = w.CreateEmpty("SkillEnemy", parent ? &parent->transform() : nullptr);
  go.AddComponent<SkillEnemy>();
  return go;
}

}  // namespace grimward
