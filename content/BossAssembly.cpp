#include "content/BossAssembly.h"

#include "content/CombatHud.h"
#include "content/EnemyAssembly.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/bosses/BossControl.h"
#include "game/bosses/SkillEnemy.h"
#include "game/enemies/Traps.h"
#include "game/foundation/AutoHide.h"
#include "game/foundation/KeySave.h"

namespace grimward {

using engine::GameObject;
using engine::World;

namespace {

using S = TypeSkillBoss;

BossTemplate Boss(TypeBoss type, int hp, bool walk, float speed, float range, BossSlot a,
                  BossSlot b, BossSlot c, engine::Color beam = {1, 1, 1, 1}) {
  BossTemplate t;
  t.type = type;
  t.HealthDefault = hp;
  t.canMove = walk;
  t.agentSpeed = walk ? speed : 0;
  t.rangeAttack = range;
  t.slots = {a, b, c};
  t.ColorEF = beam;
  return t;
}

BossSlot Slot(S skill, int count, int damage, int angle = 0) {
  return {skill, count, damage, angle, {}};
}

std::vector<BossTemplate> MakeBuiltIn() {
  using B = TypeBoss;
  const engine::Color cyan{0, 1, 1, 1}, violet{0.6f, 0.2f, 1, 1};
  return {
      Boss(B::BossScorpion, 3000, true, 3.0f, 8, Slot(S::ShootSpear, 5, 30, 15),
           Slot(S::Punch, 0, 60), Slot(S::Tornado, 0, 40)),
      Boss(B::BossSnake, 3500, true, 3.0f, 9, Slot(S::ShootSpear, 3, 35, 20),
           Slot(S::Bumerang, 3, 40, 25), Slot(S::WaterSpell, 0, 50)),
      Boss(B::BossSunflora, 4000, false, 0, 14, Slot(S::MatricBoom, 6, 50), Slot(S::RedZone, 0, 45),
           Slot(S::ShootSpear, 7, 30, 12)),
      Boss(B::BossWindMage, 4500, true, 3.0f, 10, Slot(S::Tornado, 0, 45), Slot(S::LazeIce, 0, 60),
           Slot(S::Bumerang, 4, 45, 20), cyan),
      Boss(B::BossWolf, 5000, true, 4.5f, 6, Slot(S::Punch, 0, 80), Slot(S::Bumerang, 2, 50, 30),
           Slot(S::RedZone, 0, 50)),
      Boss(B::BossWorm, 5500, false, 0, 12, Slot(S::MatricBoom, 8, 55), Slot(S::WaterSpell, 0, 60),
           Slot(S::Punch, 0, 90)),
      Boss(B::BossWraith, 6000, true, 3.0f, 10, Slot(S::LazeIce, 0, 70), Slot(S::RedZone, 0, 60),
           Slot(S::ShootSpear, 9, 40, 10), violet),
  };
}

}  // namespace

const std::vector<BossTemplate>& BuiltInBosses() {
  static const std::vector<BossTemplate> bosses = MakeBuiltIn();
  return bosses;
}

std::shared_ptr<const engine::AnimController> BossAnimController(const BossTemplate& t) {
  auto ctl = std::make_shared<engine::AnimController>();
  engine::AnimLayer layer;
  layer.states = {{"idle", 1, true, {}}, {"run", 0.6f, true, {}}};
  for (int s = 0; s < 3; ++s) {
    bool beam = t.slots[static_cast<std::size_t>(s)].skill == S::LazeIce;
    float length = beam ? 1.6f : 1.4f, cast = beam ? 0.5f : 0.6f;
    std::string n = std::to_string(s + 1);
    layer.states.push_back(
        {"skill" + n, length, false, {{cast, "PlaySkill" + n}, {length, "SkillDone"}}});
  }
  layer.states.push_back({"die", 1.0f, false, {}});
  for (int s = 0; s < 6; ++s)
    layer.transitions.push_back({-1, s, {{"StatusAnim", engine::AnimCondition::IntEq, s}}});
  ctl->layers.push_back(layer);
  ctl->intDefaults["StatusAnim"] = 0;
  return ctl;
}

engine::Prefab BossPrefab(const BossTemplate& t) {
  std::string name(EnumName(t.type));
  return {name, true, [t, name](GameObject& root, World& w) {
            root.tag = KeySave::Boss;
            root.layer = layers::Enemy;
            auto& col = root.AddComponent<engine::Collider>();
            col.shape = engine::Collider::Shape::Capsule;
            col.radius = 1.0f;
            col.height = 3.0f;
            col.center = {0, 1.5f, 0};
            col.isTrigger = true;
            root.AddComponent<engine::Rigidbody>().isKinematic = true;
            auto& agent = root.AddComponent<engine::NavAgent>();
            agent.speed = t.canMove ? t.agentSpeed : 0;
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
            auto vec = [](const BossSlot& s) {
              return std::array<int, 3>{s.count, s.damage, s.angle};
            };
            b.vtSkill1 = vec(t.slots[0]);
            b.vtSkill2 = vec(t.slots[1]);
            b.vtSkill3 = vec(t.slots[2]);
            b.layerCheckEnemy = engine::LayerBit(layers::Hero);
            b.Col = engine::RefTo(col);
            b.navMesh = engine::RefTo(agent);

            GameObject& container = w.CreateEmpty("Container", &root.transform());
            b.Container = container.ref();
            GameObject& body = w.CreateEmpty("Body", &container.transform());
            b.Body = body.ref();
            GameObject& model = w.CreateEmpty("Model", &body.transform());
            auto& mesh = model.AddComponent<engine::MeshRenderer>();
            mesh.mesh = "capsule";
            mesh.material = std::make_shared<engine::Material>();
            mesh.material->name = name + "_skin";
            b.MeshEnemy = engine::RefTo(mesh);
            auto& anim = model.AddComponent<engine::Animator>();
            anim.controller = BossAnimController(t);
            b.Anim = engine::RefTo(anim);
            model.AddComponent<AnimationBoss>().parent = root.ref();
            GameObject& muzzle = w.CreateEmpty("PosBullet", &body.transform());
            muzzle.transform().set_localPosition({0, 1.8f, 1.0f});
            b.PosBullet = muzzle.ref();
            GameObject& revive = w.CreateEmpty("txtTimeRevice", &root.transform());
            revive.SetActive(false);
            b.txtTimeRevice = revive.ref();
            GameObject& aim = w.CreateEmpty("oldTarget");
            b.oldTarget = aim.ref();
            // Pet bolts look for this tag; they reach the unit through the parent.
            GameObject& pet = w.CreateEmpty("PetHitbox", &root.transform());
            pet.tag = KeySave::BossEnemy;
            pet.layer = layers::BossHitbox;
            auto& petCol = pet.AddComponent<engine::Collider>();
            petCol.shape = engine::Collider::Shape::Capsule;
            petCol.radius = 1.0f;
            petCol.height = 3.0f;
            petCol.center = {0, 1.5f, 0};
            petCol.isTrigger = true;
            b.UIHealthCOntrol = engine::RefTo(BuildHealthBar(w, root, true, false, 3.4f));
          }};
}

namespace {

engine::Prefab PunchPrefab() {
  return {"SkillPunch", false, [](GameObject& root, World&) {
            root.tag = KeySave::DamageEnemy;
            root.layer = layers::EnemyShot;
            auto& col = root.AddComponent<engine::Collider>();
            col.shape = engine::Collider::Shape::Box;
            col.size = {3, 2, 3};
            col.center = {0, 1, 2};
            col.isTrigger = true;
            root.AddComponent<DamageEnemy>();
            root.AddComponent<AutoHideObj>().time = 0.3f;
          }};
}

}  // namespace

GameObject& BuildSkillLibrary(World& w, GameObject* parent) {
  GameObject& go = w.CreateEmpty("SkillEnemy", parent ? &parent->transform() : nullptr);
  auto& lib = go.AddComponent<SkillEnemy>();
  lib.SkillPunch = PunchPrefab();
  return go;
}

}  // namespace grimward
