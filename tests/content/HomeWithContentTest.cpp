// The game's scene built from the tests' data: the fight runs on the data's tables, every
// pool of pools.json exists, and enemies walk on the navmesh of the layout.
#include <gtest/gtest.h>

#include <tuple>

#include "content/EnemyAssembly.h"
#include "content/HomeScene.h"
#include "content/TemplateBuilder.h"
#include "engine/audio/Audio.h"
#include "engine/nav/Nav.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/EnemyControl.h"
#include "game/enemies/TimerEnemy.h"
#include "game/enemies/Traps.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/BulletPlayer.h"
#include "game/hero/Guncontrol.h"
#include "game/hero/InforHeroes.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"
#include "game/state/StateHash.h"
#include "tests/content/ContentFixture.h"

namespace {
using namespace grimward;
// 1/64 has an exact binary value, so game time adds up without rounding drift and 4 / kDt is
// exactly 256 frames.
constexpr float kDt = 1.0f / 64;

// Each test gets its own world running the whole home scene. The services are declared before the
// world because it is handed their addresses: members are destroyed in reverse order, so the world
// goes before them.
struct HomeWithContent : ::testing::Test {
  engine::MemorySettingsStore store;
  engine::FakeDevice device;
  engine::RecordingAudioBackend audio;
  std::unique_ptr<engine::World> world;
  std::shared_ptr<const ContentSet> content;

  // A failed ASSERT in here makes gtest skip the test's body, so the tests may use content and
  // world without checking them again.
  void SetUp() override {
    auto load = LoadContent(content_test::Files());
    ASSERT_NE(load.content, nullptr) << load.report.Text();
    content = load.content;
    // A fixed local time gives every run the same clock, whatever the machine's own one says.
    device.SetLocal({2024, 3, 15, 10, 0, 0});
    engine::Services s;
    s.store = &store;
    s.device = &device;
    s.audio = &audio;
    world = std::make_unique<engine::World>(s, 1);
    // LoadScene asks for the scene by name, so it has to be registered first.
    RegisterHomeScene(*world, content);
    world->LoadScene(kHomeScene);
    // Test bodies start after one whole frame, not on a scene that has only just been loaded.
    Step();
  }
  // The device's clock and the world move by the same kDt in each frame, the device first, so the
  // two never drift apart and a frame finds the device's time already moved on.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      device.Advance(kDt);
      world->Step(kDt);
    }
  }
};

TEST_F(HomeWithContent, TheDirectorPlaysTheDatasTables) {
  auto* director = world->Find("Director")->GetComponent<AutoAddEnemy>();
  ASSERT_NE(director, nullptr);
  // The sizes are asserted rather than expected because the loops read both lists with the same
  // index; going on after a mismatch could read past the shorter one.
  ASSERT_EQ(director->ListTurninMap.size(), content->maps.maps.size());
  for (std::size_t m = 0; m < content->maps.maps.size(); ++m) {
    const MapData& data = content->maps.maps[m];
    const auto& turns = director->ListTurninMap[m].listTurnEnemy;
    ASSERT_EQ(turns.size(), data.turns.size()) << data.id;
    for (std::size_t t = 0; t < turns.size(); ++t) {
      EXPECT_EQ(turns[t].TotalEnemy, data.turns[t].totalEnemy);
      // In the data a boss turn is one whose optional boss is set; the director keeps only the
      // flag.
      EXPECT_EQ(turns[t].isBoss, data.turns[t].boss.has_value());
      EXPECT_FLOAT_EQ(turns[t].timeTurn, data.turns[t].timeTurn);
      ASSERT_EQ(turns[t].listEnemy.size(), data.turns[t].groups.size());
      EXPECT_EQ(turns[t].listEnemy[0].typeEnemy, data.turns[t].groups[0].type);
      EXPECT_EQ(turns[t].listEnemy[0].Level, data.turns[t].groups[0].level);
    }
  }
  EXPECT_EQ(world->Find("EnemyHouse")->transform().position(), content->scene.house);
}

TEST_F(HomeWithContent, EveryPoolOfTheDataExistsOnce) {
  auto* pools = PoolSpawn::Instance();
  ASSERT_NE(pools, nullptr);
  for (const PoolData& p : content->pools)
    EXPECT_NE(pools->getPool(p.type), nullptr) << EnumName(p.type);
  // A bridge counts once, for its lock. Its zone must not carry the Defense tag, or the sum would
  // come out too high.
  EXPECT_EQ(
      world->FindWithTag(KeySave::Defense).size(),
      content->scene.walls.size() + content->scene.rocks.size() + content->scene.bridges.size());
}

TEST_F(HomeWithContent, EnemiesOfTheFirstTurnWalkOnTheLayoutsNavmesh) {
  // Asserted first, so that a failure further down points at a spawn and not at a mesh that was
  // never built.
  ASSERT_TRUE(engine::NavMesh::Of(*world).built());
  GameControl::Instance()->CLickPlay();
  // Four seconds of game time, 256 frames, for the first turn to bring its enemies in.
  Step(static_cast<int>(4 / kDt));
  int onMesh = 0, spawned = 0;
  for (auto* go : world->FindWithTag(KeySave::Enemy)) {
    // Inactive objects with the tag do not count as spawned.
    if (!go->activeInHierarchy()) continue;
    ++spawned;
    // An enemy without an agent, or with one off the mesh, raises spawned but not onMesh, and the
    // comparison at the end then fails.
    if (auto* agent = go->GetComponent<engine::NavAgent>(); agent && agent->isOnNavMesh()) ++onMesh;
    // The distance is taken on the ground plane, without height. The limit leaves half a unit over
    // the 20 of the message.
    engine::Vec3 d = go->transform().position() - content->scene.house;
    EXPECT_LE(std::hypot(d.x, d.z), 20.5f) << "spawns fall within 20 u of the house";
  }
  // Without this line a fight with no enemies would pass as 0 == 0.
  EXPECT_GT(spawned, 0);
  EXPECT_EQ(onMesh, spawned);
}

TEST_F(HomeWithContent, TheHeroComesFromTheData) {
  auto* hero = PlayerControl::Instance();
  ASSERT_NE(hero, nullptr);
  const HeroesData& data = content->heroes;
  EXPECT_FLOAT_EQ(hero->speed, data.controller.speed);
  EXPECT_FLOAT_EQ(hero->timeAttack, data.controller.timeAttack);
  EXPECT_EQ(hero->transform().position(), content->scene.heroStart);
  ASSERT_EQ(hero->ListHeroes.size(), data.heroes.size());
  for (std::size_t i = 0; i < data.heroes.size(); ++i) {
    // Heroes are paired with the data by index, so their order is checked along with their values.
    const InforHeroes& h = *hero->ListHeroes[i];
    EXPECT_EQ(h.NameHeroes, data.heroes[i].name);
    // The cast narrows DataHeroes to HeroStats, the type the data's base stats are compared as.
    EXPECT_EQ(static_cast<const HeroStats&>(h.DataHeroes), data.heroes[i].base);
    EXPECT_EQ(h.gemUnlock, data.heroes[i].gemUnlock);
  }
  ASSERT_EQ(hero->ListGun.size(), content->guns.guns.size());
  for (const auto& g : hero->ListGun) {
    // Guns are looked up by type instead of index, so ListGun may hold them in another order than
    // the data; the size check above keeps their number the same.
    const GunData* d = content->guns.Find(g->_typeGun);
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(g->speedBL, d->speed) << EnumName(d->type);
  }
}

TEST_F(HomeWithContent, TheHerosModelsAndEveryGunsObjectsAreBuiltFromTheirTemplates) {
  auto* hero = PlayerControl::Instance();
  ASSERT_NE(hero, nullptr);
  for (std::size_t i = 0; i < hero->ListHeroes.size(); ++i) {
    const InforHeroes& h = *hero->ListHeroes[i];
    EXPECT_NE(h.gameObject().transform().Find("Look"), nullptr) << h.NameHeroes;
    EXPECT_EQ(h.PosGun->transform().localPosition(), content->heroes.heroes[i].gunMount);
  }
  // Something for the guns to shoot at: tagged and layered as an enemy, 40 units along z from the
  // hero. No frame runs after it is made, so each bullet is seen just as Shoot left it.
  auto& dummy = world->CreateEmpty("Dummy");
  dummy.tag = KeySave::Enemy;
  dummy.layer = LayerIndex(GameLayer::Enemy);
  dummy.transform().set_position(hero->transform().position() + engine::Vec3{0, 0, 40});
  dummy.AddComponent<engine::Collider>().isTrigger = true;
  for (const auto& g : hero->ListGun) {
    const GunData* d = content->guns.Find(g->_typeGun);
    const TemplateData* bullet = content->Template(d->bullet);
    ASSERT_TRUE(d && bullet);
    EXPECT_EQ(g->PosBL->transform().localPosition(), d->muzzle);
    g->Shoot(&dummy);
    // Asserted because the next line reads the first bullet; the same goes for ListFL further
    // down.
    ASSERT_FALSE(g->ListBL.empty());
    engine::GameObject& b = *g->ListBL[0];
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(b.tag, bullet->tag);
    EXPECT_NE(b.transform().Find(kVisualChild), nullptr);
    auto* bl = b.GetComponent<BulletPlayer>();
    ASSERT_NE(bl, nullptr);
    // turnSpeed is optional in a template, so it is compared only where the data sets it.
    if (bullet->params.turnSpeed) {
      EXPECT_FLOAT_EQ(bl->turnSpeed, *bullet->params.turnSpeed);
    }
    EXPECT_EQ(bl->layerCheckEnemy, masks::Enemy);
    ASSERT_FALSE(g->ListFL.empty());
    EXPECT_NE(g->ListFL[0]->transform().Find(kVisualChild), nullptr) << EnumName(d->type);
    // Only guns whose data names an extra object are asked for one.
    if (!d->extra.empty()) {
      engine::GameObject* extra = g->getEFBL();
      auto* area = extra->GetComponentInChildren<TakeDamageKnight>(true);
      ASSERT_NE(area, nullptr) << EnumName(d->type);
      // The tag is read from the object that holds the damage component, which may be a child of
      // the extra object and not its root.
      EXPECT_EQ(area->gameObject().tag, KeySave::DamageKnight);
    }
  }
}

}  // namespace

namespace {
// The lower left corner (x0, y0) and the upper right one (x1, y1). The path is kept so that a
// failed check in a loop can say which widget it was.
struct Box {
  const char* path;
  float x0, y0, x1, y1;
};
// Where a laid-out widget is on the canvas.
Box BoxOf(engine::World& world, const char* path) {
  auto* go = world.Find(path);
  // EXPECT, because gtest's fatal ASSERTs work only in functions that return void. The failure is
  // recorded here and the empty box lets the caller run on.
  EXPECT_NE(go, nullptr) << path;
  if (!go) return Box{path, 0, 0, 0, 0};
  auto& t = go->transform();
  const auto& r = *t.rect;
  // The rect is laid out around its pivot: a size of 110 x 110 with pivot (0.5, 0.5) has its
  // corners at (-55, -55) and (55, 55), with pivot (0, 0) at (0, 0) and (110, 110). TransformPoint
  // then takes them out of the widget's own space, so boxes of widgets with different parents can
  // be compared. Two corners describe the widget only while it is not rotated.
  engine::Vec3 a = t.TransformPoint({-r.pivot.x * r.size.x, -r.pivot.y * r.size.y, 0});
  engine::Vec3 b = t.TransformPoint({(1 - r.pivot.x) * r.size.x, (1 - r.pivot.y) * r.size.y, 0});
  return Box{path, a.x, a.y, b.x, b.y};
}

TEST_F(HomeWithContent, TheWaveBarsTextSliderAndCountDoNotOverlap) {
  // In a fight the bar shows the wave, the time left of it and the enemies standing side by
  // side inside the bar, and the new-wave banner below it.
  world->QueueInput([] { GameControl::Instance()->CLickPlay(); });
  // 70 frames are about 1.09 seconds.
  Step(70);  // past the first wave's banner showing
  auto box = [&](const char* path) { return BoxOf(*world, path); };
  ASSERT_TRUE(world->Find("Canvas/PanelInforWave")->activeInHierarchy());
  Box bar = box("Canvas/PanelInforWave");
  Box parts[] = {box("Canvas/PanelInforWave/TimerEnemy/txtInfor"),
                 box("Canvas/PanelInforWave/TimerEnemy/slLeft"),
                 box("Canvas/PanelInforWave/txtNumE")};
  for (const Box& p : parts) {
    EXPECT_TRUE(p.x0 >= bar.x0 && p.x1 <= bar.x1 && p.y0 >= bar.y0 && p.y1 <= bar.y1) << p.path;
    // An empty box could lie inside the bar and overlap nothing, so each part also needs a real
    // width.
    EXPECT_GT(p.x1 - p.x0, 20) << p.path;
  }
  // j starts after i, so each pair is compared once: 0-1, 0-2 and 1-2. The parts stand in a row,
  // so only their x ranges matter, and edges that touch are allowed.
  for (std::size_t i = 0; i < std::size(parts); ++i)
    for (std::size_t j = i + 1; j < std::size(parts); ++j)
      EXPECT_TRUE(parts[i].x1 <= parts[j].x0 || parts[j].x1 <= parts[i].x0)
          << parts[i].path << " overlaps " << parts[j].path;
  // y grows upwards, so the banner is below the bar when its top edge is no higher than the bar's
  // bottom edge.
  Box banner = box("Canvas/PanelInforWave/TimerEnemy/efWave");
  EXPECT_LE(banner.y1, bar.y0) << "the banner covers the bar";
}
TEST_F(HomeWithContent, TheLastTurnsBossBannerShowsWhereTheWaveBannerDoes) {
  world->QueueInput([] { GameControl::Instance()->CLickPlay(); });
  Step(2);
  const std::string at = "Canvas/PanelInforWave/TimerEnemy/";
  // The prefix ends in a slash for the paths joined to it; cutting off that last character leaves
  // the path of the timer's own object.
  auto* timer = world->Find(at.substr(0, at.size() - 1))->GetComponent<TimerEnemy>();
  ASSERT_NE(timer, nullptr);
  // activeInHierarchy also takes in the parents, so a caption under a hidden banner counts as
  // hidden.
  auto shown = [&](const std::string& path) { return world->Find(at + path)->activeInHierarchy(); };
  auto label = [&](const std::string& path) {
    return world->Find(at + path)->GetComponent<engine::Label>();
  };
  // SetInfor gets the wave and the number of waves: 1 and 2 of 3 show the wave banner, 3 of 3
  // below shows the boss banner in its place.
  for (int wave : {1, 2}) {
    timer->SetInfor(wave, 3);
    EXPECT_TRUE(shown("efWave/txtWave")) << wave;
    EXPECT_FALSE(shown("efBoss")) << wave;
    EXPECT_EQ(label("efWave/txtWave")->text, "Wave " + std::to_string(wave));
  }
  // Measured while the wave banner is still the one showing, since the next call hides it.
  Box wave = BoxOf(*world, (at + "efWave").c_str());
  timer->SetInfor(3, 3);
  EXPECT_FALSE(shown("efWave"));
  ASSERT_TRUE(shown("efBoss/txtBoss"));
  const engine::Label* caption = label("efBoss/txtBoss");
  EXPECT_EQ(caption->text, "Boss!");
  // An active caption can still be faded out, so its alpha is checked too.
  EXPECT_GT(caption->color.a, 0.5f);
  EXPECT_EQ(caption->fontSize, label("efWave/txtWave")->fontSize);
  Box boss = BoxOf(*world, (at + "efBoss").c_str());
  EXPECT_NEAR(boss.x0, wave.x0, 0.5f);
  EXPECT_NEAR(boss.y0, wave.y0, 0.5f);
  EXPECT_NEAR(boss.x1, wave.x1, 0.5f);
  EXPECT_NEAR(boss.y1, wave.y1, 0.5f);
  Box text = BoxOf(*world, (at + "efBoss/txtBoss").c_str());
  EXPECT_NEAR(text.y0, boss.y0, 0.5f);
  for (const char* side : {"efBoss/imSkullL", "efBoss/imSkullR"}) {
    ASSERT_TRUE(shown(side));
    auto* image = world->Find(at + side)->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, "skull");
    EXPECT_FALSE(image->raycastTarget) << side << " would take touches meant for the joystick";
    Box b = BoxOf(*world, (at + side).c_str());
    EXPECT_TRUE(b.x0 >= boss.x0 && b.x1 <= boss.x1 && b.y0 >= boss.y0 && b.y1 <= boss.y1) << side;
  }
}

}  // namespace

namespace {
// Each call starts a fresh StateHash, so the digest depends on the world at that moment and not on
// earlier calls.
std::uint64_t FrameHash(engine::World& w) {
  StateHash h;
  AddFightState(h, w);
  return h.value();
}

// Mid-fight, with enemies and a boss under the director: one point of health, gold or
// experience anywhere gives another digest, and putting it back gives the first one again.
TEST_F(HomeWithContent, TheFightsDigestTakesInEveryValueThatDecidesTheFight) {
  GameControl::Instance()->CLickPlay();
  Step(static_cast<int>(4 / kDt));
  auto* director = AutoAddEnemy::Instance();
  ASSERT_NE(director, nullptr);
  EnemyControl* enemy = nullptr;
  // Children of the director without an EnemyControl are passed over; the loop stops at the first
  // one that has it.
  for (int i = 0; i < director->transform().childCount() && !enemy; ++i)
    enemy = director->transform().GetChild(i).gameObject().GetComponent<EnemyControl>();
  ASSERT_NE(enemy, nullptr) << "the first turn has spawned";
  // A boss walked in under the director, as a boss turn brings one.
  engine::GameObject* bossObject = PoolSpawn::Instance()->Spawn(PoolType::BossScorpion);
  ASSERT_NE(bossObject, nullptr);
  bossObject->transform().SetParent(&director->transform());
  // The last frame of this test. Nothing moves by itself from here on, so the digest can change
  // only through the edits below.
  Step();
  auto* boss = bossObject->GetComponent<BossControl>();
  ASSERT_NE(boss, nullptr);
  ASSERT_GT(boss->Health, 0);
  auto* hero = PlayerControl::Instance();
  auto* gc = GameControl::Instance();

  // value points into the live components, so an edit through it changes the running fight itself.
  struct Case {
    const char* what;
    int* value;
  } cases[] = {
      {"an enemy's health", &enemy->Health},
      {"an enemy's full health", &enemy->MaxHealth},
      {"the boss's health", &boss->Health},
      {"the boss's full health", &boss->MaxHealth},
      {"the hero's health", &hero->Health},
      {"the hero's full health", &hero->MaxHealth},
      {"gold", &gc->Gold},
      {"gems", &gc->Gem},
      {"experience", &gc->Exp},
      {"the hero's level", &gc->LevelPlayer},
      {"enemies left", &gc->numEnemy},
      {"the director's turn", &director->turnRun},
  };
  const std::uint64_t before = FrameHash(*world);
  EXPECT_EQ(FrameHash(*world), before) << "the same state, the same digest";
  for (const Case& c : cases) {
    *c.value += 1;
    // For example, a health of 10 must give another digest at 11 and the first one again back at
    // 10. The second half also keeps one case from leaking into the next.
    EXPECT_NE(FrameHash(*world), before) << c.what;
    *c.value -= 1;
    EXPECT_EQ(FrameHash(*world), before) << c.what;
  }
  bool* deaths[] = {&enemy->isDie, &boss->isDie, &hero->isDie};
  for (bool* dead : deaths) {
    *dead = !*dead;
    EXPECT_NE(FrameHash(*world), before) << "a death";
    *dead = !*dead;
  }
  // The old position is kept and set back whole: adding 0.01 and taking it off again can leave a
  // float slightly changed, and then the digest would differ.
  engine::Vec3 at = boss->transform().position();
  boss->transform().set_position(at + engine::Vec3{0.01f, 0, 0});
  EXPECT_NE(FrameHash(*world), before) << "the boss's place";
  boss->transform().set_position(at);
  EXPECT_EQ(FrameHash(*world), before);
}
TEST_F(HomeWithContent, TheVolumeSlidersAreNamedBesideThem) {
  world->QueueInput([] { GameControl::Instance()->ShowPanelSettings(); });
  Step();
  for (auto [slider, name, text] : {std::tuple{"SliderSound", "txtSound", "Sound"},
                                    std::tuple{"SliderMusic", "txtMusic", "Music"}}) {
    const std::string at = "Canvas/PanelSettings/";
    auto* label = world->Find(at + name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_TRUE(label->activeInHierarchy());
    EXPECT_EQ(label->GetComponent<engine::Label>()->text, text);
    Box l = BoxOf(*world, (at + name).c_str()), s = BoxOf(*world, (at + slider).c_str());
    EXPECT_LE(l.x1, s.x0) << name << " runs into its slider";
    // The slider's middle height has to fall within the label's height: a slider from 10 to 30 has
    // its middle at 20, so a label from 12 to 28 stands beside it.
    EXPECT_TRUE(l.y0 < (s.y0 + s.y1) / 2 && (s.y0 + s.y1) / 2 < l.y1) << name << " beside it";
    Box panel = BoxOf(*world, "Canvas/PanelSettings");
    EXPECT_GE(l.x0, panel.x0) << name;
  }
}

}  // namespace
