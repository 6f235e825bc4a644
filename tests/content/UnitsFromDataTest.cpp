// The units of the scene carry the values of their data: an enemy taken from its pool has the
// data's capsule, walking speed, model parts, health bar height and rig, and an edited
// folder changes the unit that is built.
#include <gtest/gtest.h>

#include <cmath>

#include "content/HomeScene.h"
#include "content/TemplateBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/EnemyControl.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/BackpackControl.h"
#include "tests/content/ContentFixture.h"

namespace {
using namespace grimward;
using engine::GameObject;
// A power of two, so frame times add up without rounding: 2 / kDt is exactly 128 frames. The
// timing checks below allow two frames, 0.03125 s.
constexpr float kDt = 1.0f / 64;

// The home scene of one content set.
struct Scene {
  // The services are declared before the world because members are destroyed in reverse order, and
  // the world uses them through plain pointers until it is gone.
  engine::MemorySettingsStore store;
  engine::FakeDevice device;
  engine::RecordingAudioBackend audio;
  std::unique_ptr<engine::World> world;

  explicit Scene(std::shared_ptr<const ContentSet> content) {
    // A fixed local time keeps the scene from depending on the day the tests run.
    device.SetLocal({2024, 3, 15, 10, 0, 0});
    engine::Services s;
    // These are addresses of this object's own members, so a Scene has to stay where it was
    // constructed.
    s.store = &store;
    s.device = &device;
    s.audio = &audio;
    world = std::make_unique<engine::World>(s, 1);
    // The scene must be registered before it can be loaded by name on the next line.
    RegisterHomeScene(*world, std::move(content));
    world->LoadScene(kHomeScene);
    // The units stand beside the hero, where its drone would shoot them.
    if (GameObject* drone = world->Find("Drone")) drone->SetActive(false);
    // One frame is run here, so every test starts from a scene that has already been stepped once.
    Step();
  }
  // The device clock moves by the same amount as the world and just before it, so the two stay
  // together in each frame.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      device.Advance(kDt);
      world->Step(kDt);
    }
  }
  GameObject& Spawn(TypeEnemy type) {
    GameObject* go = PoolSpawn::Instance()->Spawn(PoolOf(type));
    EXPECT_NE(go, nullptr) << EnumName(type);
    return *go;
  }
};

// A refused edit fails the test with the loader's report and returns null, so a test with its own
// edits asserts the result before building a scene from it.
std::shared_ptr<const ContentSet> Load(std::initializer_list<content_test::Edit> edits) {
  auto load = content_test::LoadEdited(edits);
  EXPECT_NE(load.content, nullptr) << content_test::Listing(load.report);
  return load.content;
}

// Loaded once, at the first call, and then shared by the tests that need no edits. Sharing works
// because the set is const: a scene cannot change what the next test sees.
const std::shared_ptr<const ContentSet>& Data() {
  static const auto content = Load({});
  return content;
}

// Records the animation events that reach its object.
struct Calls : engine::Component {
  std::vector<std::pair<std::string, float>> got;
  bool OnMessage(std::string_view m) override {
    got.emplace_back(std::string(m), world().time().time());
    return false;
  }
};

// The unit's rig alone, from the attack state's start: when "Attack" arrives (or -1).
float AttackEventAfter(Scene& scene, GameObject& unit) {
  unit.GetComponent<EnemyControl>()->set_enabled(false);  // it would pick its own states
  // The Animator sits on the Model child and not on the unit's root.
  GameObject& model = unit.transform().Find("Container/Body/Model")->gameObject();
  auto* anim = model.GetComponent<engine::Animator>();
  auto& calls = model.AddComponent<Calls>();
  // Value 2 selects the attack state, the one whose event the edited folder below moves through
  // /states/2.
  anim->SetInteger("StatusAnim", 2);
  // Taken before the first step, so the result counts from the moment the state was asked for. The
  // switch itself may cost a frame, which the callers' tolerance covers.
  float start = scene.world->time().time();
  // Runs 128 frames, two seconds of world time. An attack event later than that is reported as -1.
  scene.Step(static_cast<int>(2 / kDt));
  // The first match is the one wanted, since a repeated state would send the event again.
  for (const auto& [name, at] : calls.got)
    if (name == "Attack") return at - start;
  return -1;
}

// Checks one unit against its data.
void ExpectBuiltFrom(Scene& scene, const ContentSet& c, const EnemyData& d) {
  SCOPED_TRACE(EnumName(d.type));
  GameObject& unit = scene.Spawn(d.type);
  auto* col = unit.GetComponent<engine::Collider>();
  ASSERT_NE(col, nullptr);
  EXPECT_FLOAT_EQ(col->radius, d.colliderRadius);
  EXPECT_FLOAT_EQ(col->height, d.colliderHeight);
  // The centre is half the height above the root: a capsule 2.5 high is centred at 1.25.
  EXPECT_FLOAT_EQ(col->center.y, d.colliderHeight / 2) << "the capsule stands on the feet";
  auto* agent = unit.GetComponent<engine::NavAgent>();
  ASSERT_NE(agent, nullptr);
  // A type that cannot move gets speed 0, whatever speed its record gives.
  EXPECT_FLOAT_EQ(agent->speed, d.canMove ? d.agent.speed : 0.0f);
  EXPECT_FLOAT_EQ(agent->radius, d.agent.radius);
  EXPECT_FLOAT_EQ(unit.transform().Find("UIHealth")->localPosition().y, d.healthBarY);

  const TemplateData* model = c.Template(d.model);
  ASSERT_NE(model, nullptr);
  engine::Transform* parts = unit.transform().Find("Container/Body/Model/Visual");
  ASSERT_NE(parts, nullptr);
  // Parts are looked up by their index in the data, so a missing or misplaced part fails at its
  // own number.
  for (std::size_t i = 0; i < model->visual.size(); ++i) {
    GameObject* part = VisualPartObject(*parts, model->visual, i);
    ASSERT_NE(part, nullptr) << i;
    auto* mesh = part->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->mesh, model->visual[i].mesh);
    EXPECT_EQ(part->transform().localScale(), model->visual[i].size);
  }
  auto* control = unit.GetComponent<EnemyControl>();
  // The unit keeps a reference to the renderer of the first part only.
  EXPECT_EQ(control->MeshEnemy.get(),
            VisualPartObject(*parts, model->visual, 0)->GetComponent<engine::MeshRenderer>())
      << "the stun tint shows on the model";

  const RigData* rig = c.Rig(d.rig);
  ASSERT_NE(rig, nullptr);
  const ClipData* attack = rig->FindClip("attack");
  ASSERT_NE(attack, nullptr);
  // Guards the index on the next line; a rig without attack events would otherwise be read out of
  // bounds.
  ASSERT_FALSE(attack->events.empty());
  EXPECT_EQ(attack->events[0].call, "Attack");
  // Must stay the last check: it disables the unit's EnemyControl, adds a recorder to its model
  // and leaves the unit in its attack state. The time is compared with the data, so this holds for
  // edited rigs too.
  EXPECT_NEAR(AttackEventAfter(scene, unit), attack->events[0].t, 2 * kDt);
}

TEST(UnitsFromData, EveryEnemyCarriesItsDatasBodyAgentModelAndRig) {
  ASSERT_NE(Data(), nullptr);
  Scene scene(Data());
  // Without the count, an empty list would let the loop pass without checking a single unit.
  ASSERT_EQ(Data()->enemies.size(), 9u);
  for (const EnemyData& d : Data()->enemies) ExpectBuiltFrom(scene, *Data(), d);
}

// Each type put down against the arena's east wall (its face at x = 35) and re-attached, as a
// new life does: it comes to rest its own radius off the wall (within a cell of its clearance).
TEST(UnitsFromData, EveryEnemyRestsItsOwnRadiusOffTheArenaWall) {
  Scene scene(Data());
  bool wide = false;
  for (const EnemyData& d : Data()->enemies) {
    SCOPED_TRACE(EnumName(d.type));
    GameObject& unit = scene.Spawn(d.type);
    scene.Step();  // its first life
    auto* agent = unit.GetComponent<engine::NavAgent>();
    // Puts the unit 0.3 from the wall's face at x = 35. That is closer than even the 0.5 minimum
    // below, so each type has to be moved to pass.
    unit.transform().set_position({34.7f, 0, 95});
    // Switching the agent off and on attaches it to the mesh again at the new position.
    agent->set_enabled(false);
    agent->set_enabled(true);
    ASSERT_TRUE(agent->isOnNavMesh());
    float gap = 35 - unit.transform().position().x;
    // Walkers narrower than 0.5 still keep 0.5 away. A radius of 0.4 asks for a gap of at least
    // 0.499 and a radius of 1.1 for at least 1.099, the last thousandth being for rounding.
    EXPECT_GE(gap, std::max(d.agent.radius, 0.5f) - 1e-3f);
    // The floor ends under the wall's face, and its last cell does not count as walkable.
    EXPECT_LE(gap, engine::NavMesh::Of(*scene.world).ClearanceFor(d.agent.radius) + 0.3f);
    // Needs at least one type above the 0.5 minimum; with none, the test could not tell a unit's
    // own radius from that minimum.
    wide = wide || d.agent.radius > 0.5f;
    // Taken away so that it does not stand in the next type's place.
    unit.SetActive(false);
  }
  EXPECT_TRUE(wide) << "the tests' set has a wider walker";
}

TEST(UnitsFromData, AnEditedFolderChangesTheBuiltUnit) {
  // The collider is replaced as a whole object, the agent's speed and radius one by one. The model
  // is a JSON string, so its quotes are part of the raw literal.
  auto edited = Load({
      {"enemies.json", "/enemies/EnemyWolf/collider", R"({"radius": 0.9, "height": 2.5})"},
      {"enemies.json", "/enemies/EnemyWolf/agent/speed", "6.5"},
      {"enemies.json", "/enemies/EnemyWolf/agent/radius", "1.1"},
      {"enemies.json", "/enemies/EnemyWolf/healthBarY", "3.25"},
      {"enemies.json", "/enemies/EnemyWolf/model", R"("model_scorpling")"},
      {"animations.json", "/rigs/enemy_melee/states/2/events/0/t", "0.5"},
  });
  ASSERT_NE(edited, nullptr);
  Scene scene(edited);
  GameObject& wolf = scene.Spawn(TypeEnemy::EnemyWolf);
  auto* col = wolf.GetComponent<engine::Collider>();
  EXPECT_FLOAT_EQ(col->radius, 0.9f);
  EXPECT_FLOAT_EQ(col->height, 2.5f);
  EXPECT_FLOAT_EQ(wolf.GetComponent<engine::NavAgent>()->speed, 6.5f);
  EXPECT_FLOAT_EQ(wolf.GetComponent<engine::NavAgent>()->radius, 1.1f);
  EXPECT_FLOAT_EQ(wolf.transform().Find("UIHealth")->localPosition().y, 3.25f);
  const Visual& scorpling = edited->Template("model_scorpling")->visual;
  // The highest index of the new model is asked for, so the wolf must have been built with the
  // scorpling's complete list of parts.
  EXPECT_NE(VisualPartObject(*wolf.transform().Find("Container/Body/Model/Visual"), scorpling,
                             scorpling.size() - 1),
            nullptr);
  // Disables this wolf's control, so it comes after the checks on its body. The loop below takes
  // another wolf from the pool.
  EXPECT_NEAR(AttackEventAfter(scene, wolf), 0.5f, 2 * kDt);
  // The same checks against the data, for every type of the edited set.
  for (const EnemyData& d : edited->enemies) ExpectBuiltFrom(scene, *edited, d);
}

TEST(UnitsFromData, TheHerosCapsuleAndRigFollowAnEditedFolder) {
  // Three edits to the hero: two sizes of the capsule and the time of the first event in the
  // shooting overlay.
  auto edited = Load({
      {"heroes.json", "/controller/colliderRadius", "0.7"},
      {"heroes.json", "/controller/colliderHeight", "2.2"},
      {"animations.json", "/rigs/hero/overlays/isShoot/events/0/t", "0.3"},
  });
  ASSERT_NE(edited, nullptr);
  Scene scene(edited);
  auto* hero = PlayerControl::Instance();
  ASSERT_NE(hero, nullptr);
  auto* col = hero->gameObject().GetComponent<engine::Collider>();
  ASSERT_NE(col, nullptr);
  EXPECT_FLOAT_EQ(col->radius, 0.7f);
  EXPECT_FLOAT_EQ(col->height, 2.2f);
  // Half of the edited height, 2.2 / 2, as with the enemies.
  EXPECT_FLOAT_EQ(col->center.y, 1.1f);
  // The hero's model is a child named after the hero's record. The first one has to be the one in
  // use, and the assertion below stops the test if it is hidden.
  GameObject& model = hero->transform().Find(edited->heroes.heroes[0].name)->gameObject();
  ASSERT_TRUE(model.activeInHierarchy());
  auto& calls = model.AddComponent<Calls>();
  // The overlay is switched by a bool of its own, not by the StatusAnim number that the enemies
  // use.
  model.GetComponent<engine::Animator>()->SetBool("isShoot", true);
  float start = scene.world->time().time();
  // Runs 32 frames, half a second, enough for the event at 0.3 s and the tolerance.
  scene.Step(static_cast<int>(0.5f / kDt));
  ASSERT_FALSE(calls.got.empty());
  // Event names are compared letter by letter, capital H included.
  EXPECT_EQ(calls.got[0].first, "SHoot");
  EXPECT_NEAR(calls.got[0].second - start, 0.3f, 2 * kDt);
}

// The boss rig alone, from a slot's state: when that slot's cast event arrives (or -1).
float CastEventAfter(Scene& scene, GameObject& boss, int slot) {
  // As with the enemies, the control is switched off so that it cannot pick another state during
  // the measurement.
  boss.GetComponent<BossControl>()->set_enabled(false);
  GameObject& model = boss.transform().Find("Container/Body/Model")->gameObject();
  auto& calls = model.AddComponent<Calls>();
  // Slots count from 1 here and their states come one later: slot 1 is StatusAnim 2 and answers
  // with "PlaySkill1". In the data the same slot has index 0.
  model.GetComponent<engine::Animator>()->SetInteger("StatusAnim", slot + 1);
  float start = scene.world->time().time();
  scene.Step(static_cast<int>(2 / kDt));
  for (const auto& [name, at] : calls.got)
    if (name == "PlaySkill" + std::to_string(slot)) return at - start;
  return -1;
}

// The pool is reached through PoolSpawn's instance, so this may be called only while a test's
// Scene is alive.
GameObject& SpawnBoss(TypeBoss type) {
  GameObject* go = PoolSpawn::Instance()->Spawn(PoolOf(type));
  EXPECT_NE(go, nullptr) << EnumName(type);
  return *go;
}

TEST(UnitsFromData, EveryBossCarriesItsDatasValuesSlotsAndSounds) {
  Scene scene(Data());
  // As with the enemies, the count keeps an empty list from passing.
  ASSERT_EQ(Data()->bosses.size(), 7u);
  for (const BossData& d : Data()->bosses) {
    SCOPED_TRACE(EnumName(d.type));
    GameObject& go = SpawnBoss(d.type);
    auto* b = go.GetComponent<BossControl>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->HealthDefault, d.healthDefault);
    EXPECT_FLOAT_EQ(b->rangeAttack, d.rangeAttack);
    EXPECT_EQ(b->canMove, d.canMove);
    EXPECT_FLOAT_EQ(go.GetComponent<engine::NavAgent>()->speed, d.canMove ? d.agent.speed : 0);
    EXPECT_FLOAT_EQ(go.GetComponent<engine::NavAgent>()->radius, d.agent.radius);
    // The unit holds its three slots in separate fields and the data holds them in an array. These
    // tables line them up, so index 0 stands for the fields ending in 1.
    const TypeSkillBoss types[] = {b->typeSk1, b->typeSk2, b->typeSk3};
    const std::array<int, 3>* vectors[] = {&b->vtSkill1, &b->vtSkill2, &b->vtSkill3};
    const engine::ClipRef* sounds[] = {&b->Aud_Skill1, &b->Aud_Skill2, &b->Aud_Skill3};
    for (std::size_t s = 0; s < 3; ++s) {
      const BossSlotData& slot = d.slots[s];
      EXPECT_EQ(types[s], slot.skill) << s;
      // The unit packs a slot as count, damage and angle, in that order; swapping two of them
      // would fail here.
      EXPECT_EQ(*vectors[s], (std::array<int, 3>{slot.count, slot.damage, slot.angle})) << s;
      // Checked before the next line follows the reference to read the clip's name.
      ASSERT_TRUE(*sounds[s]) << s;
      EXPECT_EQ((*sounds[s])->name, slot.sfx) << s;
    }
    EXPECT_EQ(b->ColorEF, d.colorEF);
    // Put away before the next boss is taken out, so that they do not share the arena.
    go.SetActive(false);
  }
}

TEST(UnitsFromData, AnEditedBossFolderChangesTheBuiltBoss) {
  // Slot 0 is replaced by an object with only a skill and a damage, which also tests what a slot
  // gets for members that are left out.
  auto edited = Load({
      {"bosses.json", "/bosses/BossWolf/healthDefault", "777"},
      {"bosses.json", "/bosses/BossWolf/slots/0", R"({"skill":"RedZone","damage":12})"},
      {"bosses.json", "/bosses/BossWolf/timeSkill", "[2,3,4]"},
      {"bosses.json", "/bosses/BossWolf/collider", R"({"radius": 1.5, "height": 4})"},
      {"animations.json", "/rigs/boss/states/2/events/0/t", "0.25"},
  });
  ASSERT_NE(edited, nullptr);
  Scene scene(edited);
  GameObject& wolf = SpawnBoss(TypeBoss::BossWolf);
  auto* b = wolf.GetComponent<BossControl>();
  EXPECT_EQ(b->HealthDefault, 777);
  EXPECT_EQ(b->typeSk1, TypeSkillBoss::RedZone);
  // Count and angle are not in the edited slot and come out as 0; only the damage of 12 was given.
  EXPECT_EQ(b->vtSkill1, (std::array<int, 3>{0, 12, 0}));
  EXPECT_FLOAT_EQ(b->timeSkill1, 2);
  EXPECT_FLOAT_EQ(b->timeSkill3, 4);
  auto* col = wolf.GetComponent<engine::Collider>();
  EXPECT_FLOAT_EQ(col->radius, 1.5f);
  // Half of the edited height of 4.
  EXPECT_FLOAT_EQ(col->center.y, 2);
  // The pet bolts' hitbox has the same shape.
  auto* pet = wolf.transform().Find("PetHitbox")->gameObject().GetComponent<engine::Collider>();
  EXPECT_FLOAT_EQ(pet->height, 4);
  // Slot 1 plays state 2, the state whose event was moved to 0.25 s.
  EXPECT_NEAR(CastEventAfter(scene, wolf, 1), 0.25f, 2 * kDt);
  // The beam boss's rig casts its beam slot earlier.
  GameObject& wraith = SpawnBoss(TypeBoss::BossWraith);
  // Still 0.5 although the edit set 0.25 on the rig named boss, so this boss runs on a different
  // rig.
  EXPECT_NEAR(CastEventAfter(scene, wraith, 1), 0.5f, 2 * kDt);
}

// The unit's own fields start unset; each stat comes from its record. Every stat below is
// edited away from the data's default, so one the builder leaves out reads 0 (or false).
TEST(UnitsFromData, EveryStatOfARecordReachesItsUnit) {
  // The Icicle's numbers all differ from one another, so two stats written into each other's
  // fields would show, such as rangeAttack 11 and limitRange 33.
  auto edited = Load({
      {"enemies.json", "/enemies/EnemyIcicle/projectileSpeed", "13"},
      {"enemies.json", "/enemies/EnemyIcicle/projectileLook", "3"},
      {"enemies.json", "/enemies/EnemyIcicle/healthDefault", "321"},
      {"enemies.json", "/enemies/EnemyIcicle/damageDefault", "17"},
      {"enemies.json", "/enemies/EnemyIcicle/rankCheck", "27"},
      {"enemies.json", "/enemies/EnemyIcicle/rangeAttack", "11"},
      {"enemies.json", "/enemies/EnemyIcicle/timeDelayAttack", "1.25"},
      {"enemies.json", "/enemies/EnemyIcicle/limitRange", "33"},
      {"enemies.json", "/enemies/EnemyIcicle/timeRandomPos", "2.5"},
      {"bosses.json", "/bosses/BossWolf/rankCheck", "28"},
      {"bosses.json", "/bosses/BossWolf/timeDelayAttack", "1.75"},
      {"bosses.json", "/bosses/BossWolf/timeSkill", "[2,3,4]"},
      {"bosses.json", "/bosses/BossWolf/limitRange", "22"},
      {"bosses.json", "/bosses/BossWolf/timeRandomPos", "3.5"},
      {"bosses.json", "/bosses/BossWolf/lockSkill", "false"},
      {"bosses.json", "/bosses/BossWolf/projectileLook", "4"},
      {"bosses.json", "/bosses/BossWolf/colorEF", "[0.5, 0.25, 1, 1]"},
  });
  ASSERT_NE(edited, nullptr);
  Scene scene(edited);
  auto* e = scene.Spawn(TypeEnemy::EnemyIcicle).GetComponent<EnemyControl>();
  ASSERT_NE(e, nullptr);
  // The attack type and the bolt's kind of movement are not among the edits; they must follow from
  // the rest of the record.
  EXPECT_EQ(e->typeE, typeEnemy::Ranger) << "it shoots";
  EXPECT_EQ(e->typeBLMove, TypeBLMove::Machine);
  EXPECT_FLOAT_EQ(e->speedBL, 13);
  EXPECT_EQ(e->idIMBL, 3);
  EXPECT_EQ(e->HealthDefault, 321);
  EXPECT_EQ(e->DamageDefault, 17);
  EXPECT_FLOAT_EQ(e->RankCheck, 27);
  EXPECT_FLOAT_EQ(e->rangeAttack, 11);
  EXPECT_FLOAT_EQ(e->timeDelayAttack, 1.25f);
  EXPECT_FLOAT_EQ(e->limitRange, 33);
  EXPECT_FLOAT_EQ(e->timerandomPos, 2.5f);
  EXPECT_TRUE(e->canMove);
  EXPECT_TRUE(e->isDelayDie);

  auto* b = SpawnBoss(TypeBoss::BossWolf).GetComponent<BossControl>();
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->RankCheck, 28);
  EXPECT_FLOAT_EQ(b->timeDelayAttack, 1.75f);
  EXPECT_FLOAT_EQ(b->timeSkill1, 2);
  EXPECT_FLOAT_EQ(b->timeSkill2, 3);
  EXPECT_FLOAT_EQ(b->timeSkill3, 4);
  EXPECT_FLOAT_EQ(b->limitRange, 22);
  EXPECT_FLOAT_EQ(b->timerandomPos, 3.5f);
  EXPECT_FALSE(b->LockSkill);
  EXPECT_EQ(b->idIMBL, 4);
  // Exact comparison works here because 0.5, 0.25 and 1 have exact binary forms.
  EXPECT_EQ(b->ColorEF, (engine::Color{0.5f, 0.25f, 1, 1}));
  EXPECT_TRUE(b->canMove);
  EXPECT_TRUE(b->isDelayDie);
  EXPECT_FALSE(b->isDefense);
}

// A boss's bar stays up with its number between hits; an enemy's shows for a while after each.
TEST(UnitsFromData, ABossBarStaysUpWhileAnEnemyBarHidesAfterItsHit) {
  Scene scene(Data());
  GameObject& boss = SpawnBoss(TypeBoss::BossWorm);
  GameObject& enemy = scene.Spawn(TypeEnemy::EnemyScorpling);
  // Each unit has only one of the two controls. The other lookup gives null and is skipped, so one
  // loop serves both.
  for (GameObject* unit : {&boss, &enemy}) {
    // Held where they stand: only the bars are watched.
    if (auto* b = unit->GetComponent<BossControl>()) b->set_enabled(false);
    if (auto* e = unit->GetComponent<EnemyControl>()) e->set_enabled(false);
  }
  UIHealth* bossBar = boss.GetComponent<BossControl>()->UIHealthCOntrol.get();
  UIHealth* enemyBar = enemy.GetComponent<EnemyControl>()->UIHealthCOntrol.get();
  ASSERT_NE(bossBar, nullptr);
  ASSERT_NE(enemyBar, nullptr);
  // Both bars are set in the same frame, so their show times start together.
  bossBar->SetimHealth(900, 1000);
  enemyBar->SetimHealth(90, 100);
  // Half of the show time has passed here, and one and a half times of it after the second run.
  // The two checks thus lie well to either side of the moment of hiding.
  scene.Step(static_cast<int>(UIHealth::kShowTime / 2 / kDt));
  EXPECT_TRUE(bossBar->PnHealth->activeSelf());
  EXPECT_TRUE(enemyBar->PnHealth->activeSelf()) << "just hit";
  scene.Step(static_cast<int>(UIHealth::kShowTime / kDt));
  EXPECT_TRUE(bossBar->PnHealth->activeSelf()) << "a boss's bar stays";
  EXPECT_FALSE(enemyBar->PnHealth->activeSelf()) << "an enemy's hides";
  // Guards the read of the text on the next line.
  ASSERT_NE(bossBar->txtHealth.get(), nullptr);
  EXPECT_EQ(bossBar->txtHealth->text, "900") << "with its number";
}

TEST(UnitsFromData, BossDropsDrawFromTheItemsOfTheData) {
  Scene scene(Data());
  const auto& items = Data()->items.items;
  const auto& catalogue = BackpackControl::Instance()->dataDefault;
  // The loop indexes both lists together, so their sizes must agree first. It also requires the
  // catalogue to keep the order of the data.
  ASSERT_EQ(catalogue.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(catalogue[i].stats, items[i].stats) << i;
    EXPECT_EQ(catalogue[i].type, items[i].slot) << i;
    EXPECT_EQ(catalogue[i].imItem, items[i].icon) << i;
    EXPECT_EQ(catalogue[i].NameItem, items[i].name) << i;
    // The gun is optional: an item that has one stores the gun's enum name here, and the others
    // store no text.
    EXPECT_EQ(catalogue[i].other, items[i].gun ? EnumName(*items[i].gun) : "") << i;
  }
}

// An enemy and a boss are built on the same rig: the unit's references point at its own
// capsule, walker, Container > Body > Model chain and muzzle, and the model's event forwarder
// reaches the unit.
TEST(UnitsFromData, EnemiesAndBossesHaveTheirPartsWiredToTheUnit) {
  Scene scene(Data());
  struct Case {
    const char* what;
    GameObject* root;
    engine::Vec3 muzzle;
  };
  // The muzzle positions are written out and not read from a record. The boss's is 0.6 higher and
  // 0.4 further forward than the enemy's.
  const Case cases[] = {{"enemy", &scene.Spawn(TypeEnemy::EnemyWolf), {0, 1.2f, 0.6f}},
                        {"boss", &SpawnBoss(TypeBoss::BossWolf), {0, 1.8f, 1.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& root = *c.root;
    // Asking for the shared base type finds EnemyControl on one and BossControl on the other, so
    // the checks below serve both.
    auto* unit = root.GetComponent<enemies::UnitBase>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Col.get(), root.GetComponent<engine::Collider>());
    EXPECT_TRUE(unit->Col->isTrigger);
    EXPECT_EQ(unit->navMesh.get(), root.GetComponent<engine::NavAgent>());
    ASSERT_NE(root.GetComponent<engine::Rigidbody>(), nullptr);
    // The body is moved by the unit's own code and not by forces, so it has to be kinematic.
    EXPECT_TRUE(root.GetComponent<engine::Rigidbody>()->isKinematic);
    engine::Transform* container = root.transform().Find("Container");
    engine::Transform* body = root.transform().Find("Container/Body");
    engine::Transform* model = root.transform().Find("Container/Body/Model");
    engine::Transform* muzzle = root.transform().Find("Container/Body/PosBullet");
    // All four are checked before any is followed, since a wrong path gives null.
    ASSERT_TRUE(container && body && model && muzzle);
    EXPECT_EQ(unit->Container.get(), &container->gameObject());
    EXPECT_EQ(unit->Body.get(), &body->gameObject());
    EXPECT_EQ(unit->PosBullet.get(), &muzzle->gameObject());
    // Measured relative to the Body object and not to the root.
    EXPECT_EQ(muzzle->localPosition(), c.muzzle);
    EXPECT_EQ(unit->Anim.get(), model->gameObject().GetComponent<engine::Animator>());
    // Requires the Animator to have a controller as well; without one it would have no states to
    // play.
    ASSERT_TRUE(unit->Anim && unit->Anim->controller);
  }
  auto* enemyEvents = cases[0]
                          .root->transform()
                          .Find("Container/Body/Model")
                          ->gameObject()
                          .GetComponent<AnimationEnemy>();
  ASSERT_NE(enemyEvents, nullptr);
  // The two forwarders keep different kinds of parent: the enemy's points at the EnemyControl
  // component, the boss's further down at the root object.
  EXPECT_EQ(enemyEvents->parent.get(), cases[0].root->GetComponent<EnemyControl>());
  auto* bossEvents = cases[1]
                         .root->transform()
                         .Find("Container/Body/Model")
                         ->gameObject()
                         .GetComponent<AnimationBoss>();
  ASSERT_NE(bossEvents, nullptr);
  EXPECT_EQ(bossEvents->parent.get(), cases[1].root);
}

}  // namespace
