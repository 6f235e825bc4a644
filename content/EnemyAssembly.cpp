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
#include "game/foundation/KeySave.h"

namespace grimward {

using engine::GameObject;
using engine::World;

namespace {

using T = TypeEnemy;

struct G {
  T type;
  int num, level;
};

ListEnemyAttack Turn(float tt, std::vector<G> groups) {
  ListEnemyAttack turn;
  turn.timeTurn = tt;
  turn.TotalEnemy = 0;
  for (const G& g : groups) {
    turn.listEnemy.push_back({g.type, g.num, g.level, ColorEnemy::Brass});
    turn.TotalEnemy += g.num;
  }
  return turn;
}

ListEnemyAttack BossTurn(float tt, std::vector<G> groups, TypeBoss boss, int level) {
  ListEnemyAttack turn = Turn(tt, std::move(groups));
  turn.isBoss = true;
  turn.turnBoss = {boss, level};
  return turn;
}

ListTurninMap Map(std::vector<ListEnemyAttack> turns) {
  ListTurninMap m;
  m.listTurnEnemy = std::move(turns);
  return m;
}

FightContent MakeBuiltIn() {
  constexpr T Sc = T::EnemyScorpling, Wo = T::EnemyWolf, Sn = T::EnemySnake, Ic = T::EnemyIcicle,
              Wi = T::EnemyWind, Fa = T::EnemySunflowerFairy, Wm = T::EnemyWorm, Sp = T::EnemySpike,
              Pc = T::EnemyPlantChewer;
  using B = TypeBoss;
  FightContent c;
  c.maps = {
      Map({Turn(8, {{Sc, 4, 0}}), Turn(10, {{Sc, 3, 0}, {Sn, 2, 0}}),
           BossTurn(10, {{Sc, 2, 0}, {Ic, 2, 0}}, B::BossScorpion, 0)}),
      Map({Turn(10, {{Sc, 4, 1}, {Wo, 2, 1}}), Turn(10, {{Sn, 3, 1}, {Ic, 2, 1}}),
           Turn(12, {{Wo, 3, 1}, {Sc, 3, 1}, {Wi, 2, 1}}),
           BossTurn(10, {{Sn, 2, 2}, {Sc, 2, 2}}, B::BossSnake, 1)}),
      Map({Turn(10, {{Sc, 4, 2}, {Wi, 2, 2}}), Turn(12, {{Wm, 2, 2}, {Wo, 4, 2}}),
           Turn(12, {{Sn, 3, 3}, {Ic, 3, 3}, {Wm, 1, 3}}),
           BossTurn(12, {{Wo, 3, 3}, {Wi, 2, 3}}, B::BossSunflora, 2)}),
      Map({Turn(10, {{Fa, 2, 3}, {Sc, 4, 3}}), Turn(12, {{Sp, 2, 3}, {Wo, 4, 3}}),
           Turn(12, {{Sn, 4, 4}, {Wi, 3, 4}}), Turn(14, {{Wm, 2, 4}, {Fa, 3, 4}, {Sc, 3, 4}}),
           BossTurn(12, {{Ic, 3, 4}, {Wo, 3, 4}}, B::BossWindMage, 3)}),
      Map({Turn(10, {{Pc, 2, 5}, {Sc, 4, 5}}), Turn(12, {{Wo, 5, 5}, {Sn, 2, 5}}),
           Turn(12, {{Fa, 3, 5}, {Sp, 2, 5}, {Ic, 2, 5}}),
           Turn(14, {{Wi, 4, 6}, {Wm, 2, 6}, {Wo, 3, 6}}),
           BossTurn(12, {{Sc, 4, 6}, {Pc, 1, 6}}, B::BossWolf, 5)}),
      Map({Turn(12, {{Ic, 4, 7}, {Wi, 3, 7}}), Turn(12, {{Wo, 5, 7}, {Sp, 2, 7}}),
           Turn(14, {{Fa, 3, 7}, {Sn, 4, 7}, {Pc, 1, 7}}),
           Turn(14, {{Sc, 5, 8}, {Wm, 2, 8}, {Ic, 2, 8}}),
           BossTurn(12, {{Wo, 4, 8}, {Sn, 2, 8}}, B::BossWorm, 7)}),
      Map({Turn(12, {{Sc, 5, 9}, {Fa, 2, 9}}), Turn(14, {{Wo, 5, 9}, {Wi, 3, 9}}),
           Turn(14, {{Sp, 3, 10}, {Sn, 4, 10}, {Wm, 1, 10}}),
           Turn(14, {{Pc, 2, 10}, {Ic, 4, 10}, {Wo, 3, 10}}),
           BossTurn(12, {{Fa, 3, 11}, {Sc, 3, 11}}, B::BossWraith, 10)}),
      Map({Turn(12, {{Sc, 6, 12}, {Sn, 2, 12}}), Turn(14, {{Wo, 6, 12}, {Ic, 3, 12}}),
           BossTurn(12, {{Wi, 3, 13}, {Sc, 2, 13}}, B::BossScorpion, 12),
           Turn(14, {{Fa, 4, 13}, {Sp, 2, 13}, {Wm, 2, 13}}),
           Turn(14, {{Pc, 2, 14}, {Wo, 5, 14}, {Sn, 3, 14}}),
           BossTurn(12, {{Ic, 3, 15}, {Wi, 3, 15}}, B::BossWraith, 15)}),
  };
  auto walker = [](T type, int hp, int dmg, float range, float delay, TypeBLMove law, float speed,
                   int look, float agent) {
    EnemyTemplate e;
    e.type = type;
    e.HealthDefault = hp;
    e.DamageDefault = dmg;
    e.rangeAttack = range;
    e.timeDelayAttack = delay;
    e.typeBLMove = law;
    e.speedBL = speed;
    e.idIMBL = look;
    e.agentSpeed = agent;
    return e;
  };
  auto stander = [&](T type, int hp, int dmg, float range, float delay, TypeBLMove law,
                     PoolType pool, float speed, int look) {
    EnemyTemplate e = walker(type, hp, dmg, range, delay, law, speed, look, 0);
    e.canMove = false;
    e.poolBL = pool;
    e.RankCheck = 20;
    return e;
  };
  using L = TypeBLMove;
  c.enemies = {
      walker(Sc, 300, 25, 2.0f, 1.2f, L::Nomove, 10, 7, 3.5f),
      walker(Wo, 260, 30, 2.2f, 1.0f, L::Nomove, 10, 7, 5.0f),
      walker(Sn, 240, 20, 9, 1.5f, L::Chasing, 8, 2, 2.5f),
      walker(Ic, 220, 22, 10, 1.5f, L::Machine, 14, 1, 2.5f),
      walker(Wi, 240, 20, 10, 1.8f, L::Vector, 10, 3, 3.0f),
      walker(Fa, 260, 28, 12, 2.0f, L::Rocket, 9, 4, 2.8f),
      stander(Wm, 450, 35, 14, 2.2f, L::Catapult, PoolType::FlashE, 10, 0),
      stander(Sp, 400, 25, 12, 1.0f, L::Machine, PoolType::BulletE, 16, 6),
      stander(Pc, 500, 40, 3.0f, 1.5f, L::Nomove, PoolType::BulletE, 10, 7),
  };
  return c;
}

// A pool the scene already has keeps its template.
void AddPool(PoolSpawn& pools, PoolType type, engine::Prefab prefab) {
  if (pools.getPool(type)) return;
  MPool pool;
  pool.type = type;
  pool.prefabs = std::move(prefab);
  pools.pools.push_back(std::move(pool));
}

engine::Prefab PickupPrefab() {
  return {"ItemBonues", true, [](GameObject& root, World& w) {
            root.layer = layers::FX;
            auto& item = root.AddComponent<ItemBonues>();
            item.tBonues = typeBonues::Gold;
            item.ListImItem = {"icon_gold", "icon_gem"};
            auto& anim = root.AddComponent<engine::Animator>();
            auto ctl = std::make_shared<engine::AnimController>();
            engine::AnimLayer layer;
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
            glow.SetActive(false);
            item.EF = glow.ref();
          }};
}

}  // namespace

const FightContent& BuiltInFightContent() {
  static const FightContent content = MakeBuiltIn();
  return content;
}

std::shared_ptr<const engine::AnimController> EnemyAnimController(const EnemyTemplate& t) {
  bool melee = t.typeBLMove == TypeBLMove::Nomove;
  float length = !t.canMove ? 1.0f : (melee ? 0.7f : 0.8f);
  float hit = !t.canMove ? 0.55f : (melee ? 0.35f : 0.45f);
  auto ctl = std::make_shared<engine::AnimController>();
  engine::AnimLayer layer;
  layer.states = {{"idle", 1, true, {}},
                  {"run", 0.6f, true, {}},
                  {"attack", length, false, {{hit, "Attack"}, {length, "AttackDone"}}},
                  {"die", 0.9f, false, {}}};
  for (int s = 0; s < 4; ++s)
    layer.transitions.push_back({-1, s, {{"StatusAnim", engine::AnimCondition::IntEq, s}}});
  ctl->layers.push_back(layer);
  ctl->intDefaults["StatusAnim"] = 0;
  return ctl;
}

engine::Prefab EnemyPrefab(const EnemyTemplate& t) {
  std::string name(EnumName(t.type));
  return {name, true, [t, name](GameObject& root, World& w) {
            root.tag = KeySave::Enemy;
            root.layer = layers::Enemy;
            UnitBody unit = AddUnitBody(root, t.colliderRadius, t.colliderHeight,
                                        t.canMove ? t.agentSpeed : 0, t.agentRadius);
            auto& e = root.AddComponent<EnemyControl>();
            e.typeE = t.typeBLMove == TypeBLMove::Nomove ? typeEnemy::Melee : typeEnemy::Ranger;
            e.poolBL = t.poolBL;
            e.typeBLMove = t.typeBLMove;
            e.speedBL = t.speedBL;
            e.HealthDefault = t.HealthDefault;
            e.DamageDefault = t.DamageDefault;
            e.RankCheck = t.RankCheck;
            e.rangeAttack = t.rangeAttack;
            e.timeDelayAttack = t.timeDelayAttack;
            e.limitRange = t.limitRange;
            e.timerandomPos = t.timerandomPos;
            e.canMove = t.canMove;
            e.isDelayDie = t.isDelayDie;
            e.idIMBL = t.idIMBL;
            e.layerCheckEnemy = engine::LayerBit(layers::Hero);
            e.Col = engine::RefTo(unit.col);
            e.navMesh = engine::RefTo(unit.agent);
            UnitRig rig{name,
                        t.model,
                        t.rig ? t.rig : EnemyAnimController(t),
                        {0, 1.2f, 0.6f},
                        [&e](GameObject& model) {
                          model.AddComponent<AnimationEnemy>().parent = engine::RefTo(e);
                        }};
            BuildUnitRig(w, root, e, rig);
            e.UIHealthCOntrol = engine::RefTo(BuildHealthBar(w, root, false, true, t.healthBarY));
          }};
}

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

void AddDamageEnemyParts(GameObject& root, World&, const TemplateData&) {
  root.AddComponent<DamageEnemy>();
}

void BuildEnemySide(World& w, GameObject* parent, PoolSpawn& pools, GameObject& wavePanel,
                    const FightContent& content) {
  AddPool(pools, PoolType::ItemBonues, PickupPrefab());
  for (const EnemyTemplate& t : content.enemies)
    AddPool(pools, static_cast<PoolType>(static_cast<int>(t.type) + 14), EnemyPrefab(t));
  for (const BossTemplate& t : content.bosses)
    AddPool(pools, static_cast<PoolType>(static_cast<int>(t.type) + 7), BossPrefab(t));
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
  auto node = [&](const char* name, bool active) -> GameObject& {
    GameObject& go = w.CreateEmpty(name, &timerObj.transform());
    go.transform().rect = engine::RectData{};
    go.SetActive(active);
    return go;
  };
  auto& slider = node("slLeft", true).AddComponent<engine::Slider>();
  slider.interactable = false;
  timer.slLeft = engine::RefTo(slider);
  timer.txtInfor = engine::RefTo(node("txtInfor", true).AddComponent<engine::Label>());
  GameObject& efWave = node("efWave", false);
  timer.efWave = efWave.ref();
  GameObject& waveText = w.CreateEmpty("txtWave", &efWave.transform());
  waveText.transform().rect = engine::RectData{};
  timer.txtWave = engine::RefTo(waveText.AddComponent<engine::Label>());
  // The last turn's banner: its caption between two skulls.
  GameObject& efBoss = node("efBoss", false);
  timer.efBoss = efBoss.ref();
  GameObject& bossText = w.CreateEmpty("txtBoss", &efBoss.transform());
  bossText.transform().rect = engine::RectData{};
  auto& caption = bossText.AddComponent<engine::Label>();
  caption.text = "Boss!";
  caption.color = {1, 0.32f, 0.25f, 1};
  for (const char* side : {"imSkullL", "imSkullR"}) {
    GameObject& skull = w.CreateEmpty(side, &efBoss.transform());
    skull.transform().rect = engine::RectData{};
    auto& image = skull.AddComponent<engine::Image>();
    image.sprite = "skull";
    image.raycastTarget = false;  // the banner never takes a touch meant for the joystick
  }
  director.Timer = engine::RefTo(timer);
}

}  // namespace grimward
