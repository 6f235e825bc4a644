/*
 * Assembles what the enemy side of a fight needs: pools filled with unit and pickup templates, the
 * wave director, the house and the turn panel. A template is a Prefab holding a lambda that builds
 * onto a given root, so BuildEnemySide only registers the recipes, and BuildEnemyUnit does its
 * work when a root is being built. The director and the panel's TimerEnemy are tied by a reference
 * set at the end, once both exist. The two Add...Parts functions stand apart: they put enemy
 * components on a root that a data template is filling.
 */
#include "content/EnemyAssembly.h"

#include <memory>
#include <string>

#include "content/CombatHud.h"
#include "content/TemplateBuilder.h"
#include "content/UnitRig.h"
#include "engine/anim/Animator.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "engine/ui/Widgets.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/ItemBonues.h"
#include "game/enemies/TimerEnemy.h"
#include "game/enemies/Traps.h"
#include "game/foundation/AutoHide.h"
#include "game/foundation/KeySave.h"

namespace grimward {

namespace {
// Shared by the wave banner and the boss banner, so both stay up equally long.
constexpr float kBannerSeconds = 2;
}  // namespace

using engine::GameObject;
using engine::World;

namespace {

// A pool the scene already has keeps its template.
void AddPool(PoolSpawn& pools, PoolType type, engine::Prefab prefab) {
  if (pools.getPool(type)) return;
  MPool pool;
  pool.type = type;
  pool.prefabs = std::move(prefab);
  pools.pools.push_back(std::move(pool));
}

// One template carries both looks: it starts as Gold, with the gold and the gem picture both in
// ListImItem.
engine::Prefab PickupPrefab() {
  return {"ItemBonues", true, [](GameObject& root, World& w) {
            root.layer = LayerIndex(GameLayer::FX);
            auto& item = root.AddComponent<ItemBonues>();
            item.tBonues = typeBonues::Gold;
            item.ListImItem = {"icon_gold", "icon_gem"};
            auto& anim = root.AddComponent<engine::Animator>();
            // Made inside the lambda, so each built pickup gets its own controller rather than
            // sharing one.
            auto ctl = std::make_shared<engine::AnimController>();
            engine::AnimLayer layer;
            // The transitions below name these states by their position: 0 is bob and 1 is spin.
            // StatusAnim equal to 1 therefore leads to spin, and reordering this list without
            // changing the targets would swap what the values play.
            layer.states = {{"bob", 1, true, {}}, {"spin", 0.5f, true, {}}};
            layer.transitions = {{-1, 0, {{"StatusAnim", engine::AnimCondition::IntEq, 0}}},
                                 {-1, 1, {{"StatusAnim", engine::AnimCondition::IntEq, 1}}}};
            ctl->layers.push_back(layer);
            anim.controller = ctl;
            item.Anim = engine::RefTo(anim);
            GameObject& image = w.CreateEmpty("imItem", &root.transform());
            item.imItem = engine::RefTo(image.AddComponent<engine::Image>());
            GameObject& glow = w.CreateEmpty("EF", &root.transform());
            glow.AddComponent<engine::ParticleSystem>();
            // The glow is built switched off; the item keeps a reference to it, so it can be
            // turned on later.
            glow.SetActive(false);
            item.EF = glow.ref();
          }};
}

}  // namespace

// The order matters here: the body comes first because its collider and agent are wired into the
// controller, then make adds the controller, and the rig and the health bar follow because they
// refer back to it. The maker must add its controller to the root it is given and return that same
// component.
EnemyControl& BuildEnemyUnit(GameObject& root, World& w, const EnemyKind& k,
                             const EnemyMaker& make) {
  const EnemyData& d = k.data;
  std::string name(EnumName(d.type));
  root.tag = KeySave::Enemy;
  root.layer = LayerIndex(GameLayer::Enemy);
  // A unit that may not move gets agent speed 0 whatever its record says: with agent.speed 3 and
  // canMove false, the value passed is 0. The agent radius is passed either way.
  UnitBody unit = AddUnitBody(root, d.colliderRadius, d.colliderHeight,
                              d.canMove ? d.agent.speed : 0, d.agent.radius);
  EnemyControl& e = make(root);
  // The attack type is derived from the projectile's motion and is not read from the record:
  // Nomove gives Melee, and every other motion gives Ranger.
  e.typeE = d.motion == TypeBLMove::Nomove ? typeEnemy::Melee : typeEnemy::Ranger;
  e.poolBL = d.projectilePool;
  e.typeBLMove = d.motion;
  e.speedBL = d.projectileSpeed;
  e.HealthDefault = d.healthDefault;
  e.DamageDefault = d.damageDefault;
  e.RankCheck = d.rankCheck;
  e.rangeAttack = d.rangeAttack;
  e.timeDelayAttack = d.timeDelayAttack;
  e.limitRange = d.limitRange;
  e.timerandomPos = d.timeRandomPos;
  e.canMove = d.canMove;
  e.isDelayDie = d.delayDie;
  e.idIMBL = d.projectileLook;
  e.layerCheckEnemy = masks::Hero;
  e.Col = engine::RefTo(unit.col);
  e.navMesh = engine::RefTo(unit.agent);
  // The callback holds the controller by reference, so it may run only while that component
  // exists. It gives the model an AnimationEnemy that points back to the controller on the root.
  UnitRig rig{name, k.model, k.rig, {0, 1.2f, 0.6f}, [&e](GameObject& model) {
                model.AddComponent<AnimationEnemy>().parent = engine::RefTo(e);
              }};
  BuildUnitRig(w, root, e, rig);
  // Built without the number and with autoHide on, at the height the record gives for this type.
  e.UIHealthCOntrol = engine::RefTo(BuildHealthBar(w, root, false, true, d.healthBarY));
  return e;
}

// The lambda captures the kind by value, so the template stays valid after the FightContent it
// came from is gone. The copies still share one rig through its shared_ptr.
engine::Prefab EnemyPrefab(const EnemyKind& k) {
  return {std::string(EnumName(k.data.type)), true, [k](GameObject& root, World& w) {
            BuildEnemyUnit(root, w, k, [](GameObject& go) -> EnemyControl& {
              return go.AddComponent<EnemyControl>();
            });
          }};
}

// Only the parameters present in the template are written; an absent one leaves the component's
// own default. The looks child has to be under root before this runs, since the list is filled
// from its children in their order, and without that child nothing is added to it.
void AddBulletEnemyParts(GameObject& root, World&, const TemplateData& t) {
  auto& bl = root.AddComponent<BulletEnemy>();
  if (t.params.speedBL) bl.speedBL = *t.params.speedBL;
  if (t.params.turnSpeed) bl.turnSpeed = *t.params.turnSpeed;
  if (t.params.poolEndEF) bl.poolEndEF = *t.params.poolEndEF;
  if (t.params.poolBullet) bl.typePoolBullets = *t.params.poolBullet;
  if (engine::Transform* looks = root.transform().Find(kLooksChild))
    for (int i = 0; i < looks->childCount(); ++i)
      bl.ListimBL.push_back(looks->GetChild(i).gameObject().ref());
}

// Takes nothing from the template; the unused parameters keep the signature the same as
// AddBulletEnemyParts.
void AddDamageEnemyParts(GameObject& root, World&, const TemplateData&) {
  root.AddComponent<DamageEnemy>();
}

// With a null parent the house and the director become scene roots. The turn panel always goes
// under wavePanel, whatever parent is.
void BuildEnemySide(World& w, GameObject* parent, PoolSpawn& pools, GameObject& wavePanel,
                    const FightContent& content) {
  AddPool(pools, PoolType::ItemBonues, PickupPrefab());
  for (const EnemyKind& k : content.enemies) AddPool(pools, PoolOf(k.data.type), EnemyPrefab(k));
  for (const BossKind& k : content.bosses) AddPool(pools, PoolOf(k.data.type), BossPrefab(k));
  BuildSkillLibrary(w, parent);

  GameObject& house = w.CreateEmpty("EnemyHouse", parent ? &parent->transform() : nullptr);
  house.transform().set_position(content.house);
  GameObject& directorObj = w.CreateEmpty("Director", parent ? &parent->transform() : nullptr);
  auto& director = directorObj.AddComponent<AutoAddEnemy>();
  director.ListTurninMap = content.maps;
  director.HouseEnemy = house.ref();

  GameObject& timerObj = w.CreateEmpty("TimerEnemy", &wavePanel.transform());
  timerObj.transform().rect = engine::RectData{};
  auto& timer = timerObj.AddComponent<TimerEnemy>();
  // Makes one widget of the turn panel with a default rect, so no place or size is decided here.
  // The flag sets whether it is visible from the start; the banners pass false.
  auto node = [&](const char* name, bool active) -> GameObject& {
    GameObject& go = w.CreateEmpty(name, &timerObj.transform());
    go.transform().rect = engine::RectData{};
    go.SetActive(active);
    return go;
  };
  auto& slider = node("slLeft", true).AddComponent<engine::Slider>();
  // The slider only displays a value; the player cannot drag it.
  slider.interactable = false;
  timer.slLeft = engine::RefTo(slider);
  timer.txtInfor = engine::RefTo(node("txtInfor", true).AddComponent<engine::Label>());
  // Built hidden and handed to the timer by reference. The AutoHideObj on it carries the 2 second
  // limit, so whoever shows the banner need not hide it.
  GameObject& efWave = node("efWave", false);
  timer.efWave = efWave.ref();
  // A turn's banner says its piece and gets out of the way of the arriving enemies.
  efWave.AddComponent<AutoHideObj>().time = kBannerSeconds;
  GameObject& waveText = w.CreateEmpty("txtWave", &efWave.transform());
  waveText.transform().rect = engine::RectData{};
  timer.txtWave = engine::RefTo(waveText.AddComponent<engine::Label>());
  // The last turn's banner: its caption between two skulls.
  GameObject& efBoss = node("efBoss", false);
  timer.efBoss = efBoss.ref();
  efBoss.AddComponent<AutoHideObj>().time = kBannerSeconds;
  GameObject& bossText = w.CreateEmpty("txtBoss", &efBoss.transform());
  bossText.transform().rect = engine::RectData{};
  // The boss caption is fixed text and no timer field refers to it, unlike txtWave, whose label
  // the timer holds.
  auto& caption = bossText.AddComponent<engine::Label>();
  caption.text = "Boss!";
  caption.color = {1, 0.32f, 0.25f, 1};
  for (const char* side : {"imSkullL", "imSkullR"}) {
    // Both skulls get the same default rect, so only their names tell left from right.
    GameObject& skull = w.CreateEmpty(side, &efBoss.transform());
    skull.transform().rect = engine::RectData{};
    auto& image = skull.AddComponent<engine::Image>();
    image.sprite = "skull";
    image.raycastTarget = false;  // the banner never takes a touch meant for the joystick
  }
  // Set last because the timer is created after the director.
  director.Timer = engine::RefTo(timer);
}

}  // namespace grimward
