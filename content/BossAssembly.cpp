/*
 * Turns boss records into units in two steps. BossKindFrom resolves the ids in a record once, to a
 * model, an animation controller and sounds; BossPrefab then keeps that result in a template whose
 * build function assembles the body, the control, the rig, the helper objects and the health bar.
 * SetBossValues copies the record's numbers onto the control and fills gaps in slots and pauses
 * with neutral values.
 */
#include "content/BossAssembly.h"

#include "content/CombatHud.h"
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

namespace {

// The loader holds a boss to three slots and three pauses; one missing here casts nothing
// and adds no pause.
BossSlotData SlotOf(const BossData& b, std::size_t i) {
  return i < b.slots.size() ? b.slots[i] : BossSlotData{};
}
float PauseOf(const BossData& b, std::size_t i) {
  return i < b.timeSkill.size() ? b.timeSkill[i] : 0;
}

// The boss's values, straight from its data record.
void SetBossValues(BossControl& b, const BossKind& k) {
  const BossData& d = k.data;
  b.HealthDefault = d.healthDefault;
  b.RankCheck = d.rankCheck;
  b.rangeAttack = d.rangeAttack;
  b.timeDelayAttack = d.timeDelayAttack;
  b.timeSkill1 = PauseOf(d, 0);
  b.timeSkill2 = PauseOf(d, 1);
  b.timeSkill3 = PauseOf(d, 2);
  b.limitRange = d.limitRange;
  b.timerandomPos = d.timeRandomPos;
  b.canMove = d.canMove;
  b.isDelayDie = d.delayDie;
  b.isDefense = d.isDefense;
  b.LockSkill = d.lockSkill;
  b.idIMBL = d.projectileLook;
  b.ColorEF = d.colorEF;
  // Packs a slot as count, damage, angle, in that order; the three vtSkill arrays share this
  // layout.
  auto vec = [](const BossSlotData& s) { return std::array<int, 3>{s.count, s.damage, s.angle}; };
  b.typeSk1 = SlotOf(d, 0).skill;
  b.typeSk2 = SlotOf(d, 1).skill;
  b.typeSk3 = SlotOf(d, 2).skill;
  b.vtSkill1 = vec(SlotOf(d, 0));
  b.vtSkill2 = vec(SlotOf(d, 1));
  b.vtSkill3 = vec(SlotOf(d, 2));
  b.Aud_Skill1 = k.sfx[0];
  b.Aud_Skill2 = k.sfx[1];
  b.Aud_Skill3 = k.sfx[2];
}

}  // namespace

BossKind BossKindFrom(const ContentSet& content, const BossData& b) {
  // Starts with no model, rig or sounds. An id the content does not know leaves its part that way
  // instead of failing.
  BossKind k{b, {}, nullptr, {}};
  if (const TemplateData* model = content.Template(b.model)) k.model = model->visual;
  if (const RigData* rig = content.Rig(b.rig)) k.rig = BuildAnimController(*rig);
  // Bounded by both lists: a record with one slot leaves two sounds empty, and slots past the
  // third are ignored.
  for (std::size_t i = 0; i < k.sfx.size() && i < b.slots.size(); ++i)
    if (!b.slots[i].sfx.empty()) k.sfx[i] = ClipOf(content, b.slots[i].sfx);
  return k;
}

engine::Prefab BossPrefab(const BossKind& k) {
  std::string name(EnumName(k.data.type));
  // The build function holds its own copies of the kind and the name, so the template stays valid
  // after the caller's BossKind is gone.
  return {name, true, [k, name](GameObject& root, World& w) {
            const BossData& d = k.data;
            root.tag = KeySave::Boss;
            root.layer = LayerIndex(GameLayer::Enemy);
            // A boss that cannot move still gets an agent, with speed 0.
            UnitBody unit = AddUnitBody(root, d.colliderRadius, d.colliderHeight,
                                        d.canMove ? d.agent.speed : 0, d.agent.radius);
            auto& b = root.AddComponent<BossControl>();
            SetBossValues(b, k);
            b.layerCheckEnemy = masks::Hero;
            b.Col = engine::RefTo(unit.col);
            b.navMesh = engine::RefTo(unit.agent);
            // AnimationBoss sits on the model object, not on the root, so it needs a ref back to
            // the unit.
            UnitRig rig{name, k.model, k.rig, {0, 1.8f, 1.0f}, [&root](GameObject& model) {
                          model.AddComponent<AnimationBoss>().parent = root.ref();
                        }};
            BuildUnitRig(w, root, b, rig);
            GameObject& revive = w.CreateEmpty("txtTimeRevice", &root.transform());
            // Switched off from the start, but the control already holds the ref to it.
            revive.SetActive(false);
            b.txtTimeRevice = revive.ref();
            // Made without a parent, so the marker does not move along with the boss. Each unit
            // built gets its own.
            GameObject& aim = w.CreateEmpty("oldTarget");
            b.oldTarget = aim.ref();
            // Pet bolts look for this tag; they reach the unit through the parent.
            GameObject& pet = w.CreateEmpty("PetHitbox", &root.transform());
            pet.tag = KeySave::BossEnemy;
            pet.layer = LayerIndex(GameLayer::BossHitbox);
            // The same radius and height as the unit's body, so both capsules have one size.
            SetUnitCapsule(pet.AddComponent<engine::Collider>(), d.colliderRadius,
                           d.colliderHeight);
            // The two flags show the health number and turn automatic hiding off.
            b.UIHealthCOntrol = engine::RefTo(BuildHealthBar(w, root, true, false, d.healthBarY));
          }};
}

// A null parent is allowed and puts the object at the top level of the scene.
GameObject& BuildSkillLibrary(World& w, GameObject* parent) {
  GameObject& go = w.CreateEmpty("SkillEnemy", parent ? &parent->transform() : nullptr);
  go.AddComponent<SkillEnemy>();
  return go;
}

}  // namespace grimward
