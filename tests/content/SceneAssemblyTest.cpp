// Scene objects built from the tests' data: templates carry their tag, layer, shape and
// lifetime; rigs drive their events; the world layout blocks and routes as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/TemplateBuilder.h"
#include "content/WorldLayout.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/foundation/AutoHide.h"
#include "game/foundation/KeySave.h"
#include "tests/content/ContentFixture.h"

namespace {
using namespace grimward;
using engine::Collider;
using engine::GameObject;
using engine::Vec3;
using engine::World;
// An exact binary fraction, so the frames add up to game time without drift.
constexpr float kDt = 1.0f / 64;

// The data is loaded once, on the first call, and shared by the tests of this file; it is const,
// so no test can change it for the next. A failed load is reported only by the test that called
// first.
std::shared_ptr<const ContentSet> Content() {
  static auto c = [] {
    auto load = LoadContent(content_test::Files());
    EXPECT_NE(load.content, nullptr) << load.report.Text();
    return load.content;
  }();
  return c;
}

// Makes an empty object named after the template and builds the template onto it. The id must
// exist in the data. The world owns the object, so the reference is good only as long as the world
// is, and no frame has run yet on return.
GameObject& Build(World& w, const std::string& id, std::optional<PoolType> pool = {}) {
  GameObject& go = w.CreateEmpty(id);
  BuildFromTemplate(go, w, *Content()->Template(id), pool);
  return go;
}

void StepFor(World& w, float seconds) {
  // Rounds to the nearest whole frame: 0.7 s is 44.8 frames and runs 45, 0.3 s is 19.2 and runs
  // 19. The time limits in the tests below leave room for this.
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) w.Step(kDt);
}

TEST(TemplateBuilder, KindsGetTheirTagLayerAndShape) {
  struct Case {
    const char* id;
    const char* tag;
    GameLayer layer;
    Collider::Shape shape;
    float radius;
    bool trigger;
    bool gravity;
  };
  const Case cases[] = {
      {"bullet_hand", KeySave::BulletKnight, GameLayer::HeroShot, Collider::Shape::Sphere, 0.25f,
       true, false},
      {"blast_boom", KeySave::DamageKnight, GameLayer::HeroShot, Collider::Shape::Sphere, 3.0f,
       true, false},
      {"enemy_bullet", KeySave::BulletEnemy, GameLayer::EnemyShot, Collider::Shape::Sphere, 0.3f,
       true, false},
      {"enemy_lob", KeySave::BulletEnemy, GameLayer::EnemyShot, Collider::Shape::Sphere, 0.4f, true,
       true},
      {"damage_area", KeySave::DamageEnemy, GameLayer::EnemyShot, Collider::Shape::Sphere, 1.5f,
       true, false},
      {"enemy_unit", KeySave::Enemy, GameLayer::Enemy, Collider::Shape::Capsule, 0.5f, false,
       false},
  };
  for (const auto& c : cases) {
    // A world for each case, so that the objects cannot touch one another.
    World w;
    GameObject& go = Build(w, c.id);
    EXPECT_EQ(go.tag, c.tag) << c.id;
    EXPECT_EQ(go.layer, LayerIndex(c.layer)) << c.id;
    auto* col = go.GetComponent<Collider>();
    ASSERT_NE(col, nullptr) << c.id;
    EXPECT_EQ(col->shape, c.shape) << c.id;
    EXPECT_FLOAT_EQ(col->radius, c.radius) << c.id;
    EXPECT_EQ(col->isTrigger, c.trigger) << c.id;
    // A body is optional. Where there is one, it is kinematic exactly when it does not fall; where
    // there is none, the case must not ask for gravity.
    if (auto* body = go.GetComponent<engine::Rigidbody>()) {
      EXPECT_EQ(body->useGravity, c.gravity) << c.id;
      EXPECT_EQ(body->isKinematic, !c.gravity) << c.id;
    } else {
      EXPECT_FALSE(c.gravity) << c.id << " needs a body to fall";
    }
  }
}

TEST(TemplateBuilder, VisualPartsBecomeMeshesOnTheObjectsLayer) {
  World w;
  GameObject& go = Build(w, "model_mage");
  engine::Transform* visual = go.transform().Find(kVisualChild);
  ASSERT_NE(visual, nullptr);
  const Visual& parts = Content()->Template("model_mage")->visual;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Found by its index in the data, because a part may hang from a joint deeper down instead of
    // directly under the visual.
    GameObject* part = VisualPartObject(*visual, parts, i);
    ASSERT_NE(part, nullptr) << i;
    auto* mesh = part->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    const VisualPart& p = parts[i];
    EXPECT_EQ(mesh->mesh, p.mesh);
    EXPECT_EQ(mesh->material->color, p.color);
    EXPECT_EQ(part->transform().localScale(), p.size);
    // Where it sits in the model's space, also when it hangs from a joint.
    Vec3 at = visual->InverseTransformPoint(part->transform().position());
    // The position goes through the joints' transforms and back, so it is compared with a small
    // tolerance.
    EXPECT_NEAR((at - p.offset).magnitude(), 0, 1e-4f) << i;
    EXPECT_EQ(part->layer, go.layer);
  }
  // A named part with a pivot hangs from a joint of its name at the pivot, and its children
  // turn with it.
  const auto head = std::find_if(parts.begin(), parts.end(),
                                 [](const VisualPart& p) { return p.name == "head"; });
  ASSERT_NE(head, parts.end());
  ASSERT_TRUE(head->pivot.has_value());
  GameObject* joint = nullptr;
  // A depth-first walk with its own stack, as the joint may sit at any depth under the visual. It
  // ends at the first object named head.
  std::vector<engine::Transform*> stack{visual};
  while (!stack.empty() && !joint) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject().name == "head") joint = &t->gameObject();
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(&t->GetChild(i));
  }
  ASSERT_NE(joint, nullptr);
  // The pivot is given in the model's space, so the joint's world position is brought back into
  // that space first.
  EXPECT_NEAR(
      (visual->InverseTransformPoint(joint->transform().position()) - *head->pivot).magnitude(), 0,
      1e-4f);
  const auto hat = std::find_if(parts.begin(), parts.end(),
                                [](const VisualPart& p) { return p.parent == "head"; });
  ASSERT_NE(hat, parts.end());
  // The iterator's distance from the start is the part's index, which is what VisualPartObject
  // takes.
  GameObject* hatPart =
      VisualPartObject(*visual, parts, static_cast<std::size_t>(hat - parts.begin()));
  ASSERT_NE(hatPart, nullptr);
  EXPECT_TRUE(hatPart->transform().IsChildOf(joint->transform()));
  // Turned parts keep their turn (the gun's barrel lies along z).
  World w3;
  GameObject& gun = Build(w3, "gun_hand");
  const VisualPart& barrel = Content()->Template("gun_hand")->visual[1];
  // With no rotation in the data the comparison below would prove nothing.
  ASSERT_NE(barrel.rotation, Vec3{});
  Vec3 turned = VisualPartObject(*gun.transform().Find(kVisualChild),
                                 Content()->Template("gun_hand")->visual, 1)
                    ->transform()
                    .localEulerAngles();
  EXPECT_NEAR(turned.x, barrel.rotation.x, 1e-3f);
  World w2;
  // The layer again on an object of another layer, so that a fixed layer for all visuals could not
  // pass.
  GameObject& bullet = Build(w2, "bullet_hand");
  EXPECT_EQ(bullet.transform().Find(kVisualChild)->GetChild(0).gameObject().layer,
            LayerIndex(GameLayer::HeroShot));
}

TEST(TemplateBuilder, OneLookShowsAndABadLookIdShowsTheFirst) {
  World w;
  GameObject& go = Build(w, "enemy_bullet");
  engine::Transform* looks = go.transform().Find(kLooksChild);
  ASSERT_NE(looks, nullptr);
  ASSERT_EQ(looks->childCount(), 8);
  // Lists every active look, so comparing it with a single index also checks that the others are
  // off.
  auto shown = [&] {
    std::vector<int> on;
    for (int i = 0; i < looks->childCount(); ++i)
      if (looks->GetChild(i).gameObject().activeSelf()) on.push_back(i);
    return on;
  };
  EXPECT_EQ(shown(), std::vector<int>{0});
  // With eight looks 7 is the last valid id; 8 and -1 lie just outside and fall back to look 0.
  // ShowLook returns true for those as well.
  for (auto [asked, got] : {std::pair{3, 3}, {7, 7}, {8, 0}, {-1, 0}}) {
    EXPECT_TRUE(ShowLook(go, asked));
    EXPECT_EQ(shown(), std::vector<int>{got}) << "look " << asked;
  }
  World w2;
  // A template without looks has nothing to switch, and ShowLook says so with false.
  EXPECT_FALSE(ShowLook(Build(w2, "bullet_hand"), 0));
}

TEST(TemplateBuilder, SelfHidingEndsTheObjectAfterItsTime) {
  struct Case {
    const char* id;
    std::optional<PoolType> pool;
    float time;
  };
  // A pooled effect goes back to its pool, a gun effect is deactivated, both on time.
  for (const Case& c :
       {Case{"impact_enemy", PoolType::HitE, 0.5f}, Case{"flash_hand", {}, 0.15f},
        Case{"bolt_electric", {}, 0.35f}, Case{"enemy_bullet", PoolType::BulletE, 4}}) {
    World w;
    auto& pools = w.CreateEmpty("Pools").AddComponent<PoolSpawn>();
    MPool p;
    // An effect without a pool of its own borrows the HitE type here, just as a key to spawn it
    // by.
    p.type = c.pool.value_or(PoolType::HitE);
    p.prefabs = TemplatePrefab(Content(), c.id, c.pool);
    pools.pools.push_back(std::move(p));
    w.Step(kDt);
    GameObject* go = pools.Spawn(pools.pools[0].type);
    ASSERT_NE(go, nullptr);
    // AutoHidePool belongs on pooled objects only; the gun effects have to end without it.
    EXPECT_EQ(go->GetComponent<AutoHidePool>() != nullptr, c.pool.has_value()) << c.id;
    // The two checks stand on either side of the lifetime. For 0.5 s the first comes after 29
    // frames, 0.453 s, when the object must still show, and the second 6 frames later, at 0.547 s,
    // when it must be gone.
    StepFor(w, c.time - 0.05f);
    EXPECT_TRUE(go->activeInHierarchy()) << c.id << " hid early";
    StepFor(w, 0.1f);
    EXPECT_FALSE(go->activeInHierarchy()) << c.id << " never hid";
    // Getting the same object back shows that it became free for the pool again, also when it was
    // merely deactivated.
    EXPECT_EQ(pools.Spawn(pools.pools[0].type), go) << c.id << " is reused";
  }
}

TEST(TemplateBuilder, DestroyModeDestroysTheObject) {
  TemplateData t;
  t.kind = TemplateKind::Effect;
  t.selfHide = SelfHideData{HideMode::destroy, 0.25f};
  World w;
  GameObject& go = w.CreateEmpty("Puff");
  BuildFromTemplate(go, w, t);
  // Taken while the object lives. Once it is destroyed only the ref may be asked, since go would
  // then refer to an object that is gone.
  auto ref = go.ref();
  // 13 frames, 0.203 s, are short of the 0.25 s lifetime; the 6 after them bring it to 0.297 s.
  StepFor(w, 0.2f);
  EXPECT_TRUE(ref);
  StepFor(w, 0.1f);
  EXPECT_FALSE(ref);
}

// Records the animation events that reach its object.
struct Calls : engine::Component {
  // The event's name and the game time it came at. The name is copied into a string because a
  // string_view does not keep its text alive.
  std::vector<std::pair<std::string, float>> got;
  bool OnMessage(std::string_view m) override {
    got.emplace_back(std::string(m), world().time().time());
    return true;
  }
};

TEST(TemplateBuilder, TheHeroRigShootsOnItsOverlayAndFollowsStatusAnim) {
  World w;
  GameObject& go = w.CreateEmpty("Hero");
  auto& anim = go.AddComponent<engine::Animator>();
  anim.controller = BuildAnimController(*Content()->Rig("hero"));
  // On the same object as the animator, where the clip's events arrive.
  auto& calls = go.AddComponent<Calls>();
  // The first frame brings both layers into their starting states: 0 moves the body, 1 is the
  // overlay that shoots.
  w.Step(kDt);
  EXPECT_EQ(anim.currentState(0), "idle");
  EXPECT_EQ(anim.currentState(1), "none");
  anim.SetInteger("StatusAnim", 2);
  anim.SetBool("isShoot", true);
  float start = w.time().time();
  // Long enough for both events, at 0.2 s and 0.55 s, and the exact count of two below shows that
  // none fires twice in that time.
  StepFor(w, 0.7f);
  EXPECT_EQ(anim.currentState(0), "dash");
  ASSERT_EQ(calls.got.size(), 2u);
  EXPECT_EQ(calls.got[0].first, "SHoot");
  // Events can come only on a frame, so two frames, about 0.03 s, are allowed either way.
  EXPECT_NEAR(calls.got[0].second - start, 0.2f, 2 * kDt);
  EXPECT_EQ(calls.got[1].first, "SHootDone");
  EXPECT_NEAR(calls.got[1].second - start, 0.55f, 2 * kDt);
  // Off and on again: the next volley starts from the clip's beginning.
  anim.SetBool("isShoot", false);
  w.Step(kDt);
  EXPECT_EQ(anim.currentState(1), "none");
  anim.SetBool("isShoot", true);
  // About 0.297 s is past the shot at 0.2 s but short of the end at 0.55 s, so a clip played from
  // its beginning adds exactly one event to the two before.
  StepFor(w, 0.3f);
  EXPECT_EQ(calls.got.size(), 3u);
}

TEST(WorldLayout, WallsAndRocksAreSolidDefenseOnTheWallLayer) {
  World w;
  const SceneLayout& layout = Content()->scene;
  WorldRefs refs = BuildWorldLayout(w, layout, {true, false});
  ASSERT_EQ(refs.walls.size(), layout.walls.size());
  ASSERT_EQ(refs.rocks.size(), layout.rocks.size());
  // Walls, rocks and bridge locks share the same rules, so their refs are gathered into one list
  // for one loop.
  std::vector<engine::Ref<GameObject>> blocking = refs.walls;
  blocking.insert(blocking.end(), refs.rocks.begin(), refs.rocks.end());
  blocking.insert(blocking.end(), refs.bridgeLocks.begin(), refs.bridgeLocks.end());
  for (auto& b : blocking) {
    EXPECT_EQ(b->tag, KeySave::Defense) << b->name;
    EXPECT_EQ(b->layer, LayerIndex(GameLayer::Wall)) << b->name;
    ASSERT_NE(b->GetComponent<Collider>(), nullptr) << b->name;
    EXPECT_FALSE(b->GetComponent<Collider>()->isTrigger) << b->name;
  }
  for (auto& g : refs.ground) {
    EXPECT_EQ(g->layer, LayerIndex(GameLayer::Ground));
    EXPECT_FALSE(g->GetComponent<Collider>()->isTrigger);
  }
  // Walls and floors are drawn at their size.
  for (std::size_t i = 0; i < layout.walls.size(); ++i) {
    engine::Transform* mesh = refs.walls[i]->transform().Find("Mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->gameObject().GetComponent<engine::MeshRenderer>()->mesh, "box");
    // The box mesh gets its size from the scale, so the drawn wall matches the data only if the
    // two are equal.
    EXPECT_EQ(mesh->localScale(), layout.walls[i].size);
  }
  ASSERT_NE(refs.ground[0]->transform().Find("Mesh"), nullptr);
  for (auto& z : refs.bridgeZones) EXPECT_TRUE(z->GetComponent<Collider>()->isTrigger);
  ASSERT_TRUE(refs.house);
  EXPECT_EQ(refs.house->transform().position(), layout.house);
  w.Step(kDt);
  // The hero's wall mask finds the wall it stands against, and nothing on the floor.
  auto& physics = engine::Physics::Of(w);
  const BoxData& wall0 = layout.walls[0];
  EXPECT_FALSE(physics.OverlapSphere(wall0.center, 0.6f, masks::Wall).empty());
  // The sphere is raised by 1, so with its radius of 0.6 it spans heights from 0.4 to 1.6 above
  // the hero's start.
  EXPECT_TRUE(physics.OverlapSphere(layout.heroStart + Vec3{0, 1, 0}, 0.6f, masks::Wall).empty());
}

TEST(WorldLayout, ZonesTrapsAndBridgesStandWhereTheLayoutPutsThem) {
  World w;
  const SceneLayout& layout = Content()->scene;
  WorldRefs refs = BuildWorldLayout(w, layout, {true, false});
  ASSERT_EQ(refs.buffZones.size(), layout.buffZones.size());
  // The navmesh test reads the second buff zone, so the data has to keep at least two.
  ASSERT_GE(refs.buffZones.size(), 2u);
  for (std::size_t i = 0; i < layout.buffZones.size(); ++i) {
    GameObject& z = *refs.buffZones[i];
    EXPECT_EQ(z.transform().position(), layout.buffZones[i].pos);
    EXPECT_EQ(z.layer, LayerIndex(GameLayer::Zone));
    auto* col = z.GetComponent<Collider>();
    ASSERT_NE(col, nullptr);
    EXPECT_TRUE(col->isTrigger);
    EXPECT_FLOAT_EQ(col->radius, layout.buffZones[i].r);
  }
  ASSERT_EQ(refs.holeTraps.size(), layout.holeTraps.size());
  for (std::size_t i = 0; i < layout.holeTraps.size(); ++i)
    EXPECT_EQ(refs.holeTraps[i]->transform().position(), layout.holeTraps[i].pos);
  ASSERT_EQ(refs.bridgeLocks.size(), layout.bridges.size());
  for (std::size_t i = 0; i < layout.bridges.size(); ++i) {
    const BridgeData& b = layout.bridges[i];
    // The lock hangs under its bridge's object, which stands at the bridge's position. The boxes'
    // centres are compared with world positions, so they are world coordinates and not offsets
    // from the bridge.
    EXPECT_EQ(refs.bridgeLocks[i]->transform().parent()->position(), b.pos);
    EXPECT_EQ(refs.bridgeLocks[i]->transform().position(), b.wallBox.center);
    EXPECT_NE(refs.bridgeLocks[i]->transform().Find("Mesh"), nullptr) << "a lock is seen";
    EXPECT_EQ(refs.bridgeZones[i]->transform().position(), b.zoneBox.center);
    EXPECT_EQ(refs.bridgeZones[i]->layer, LayerIndex(GameLayer::Zone));
  }
  ASSERT_TRUE(refs.heroStart);
  EXPECT_EQ(refs.heroStart->transform().position(), layout.heroStart);
}

TEST(WorldLayout, TheNavmeshRoutesThroughTheLaneAndNotIntoTheLockedSpring) {
  World w;
  const SceneLayout& layout = Content()->scene;
  WorldRefs refs = BuildWorldLayout(w, layout);
  ASSERT_TRUE(refs.navBuilt);
  auto& nav = engine::NavMesh::Of(w);
  std::vector<Vec3> corners;
  // From the plaza's west side to the arena's west side: through the lane (|x| <= 6).
  Vec3 from{-15, 0, 10}, to{-30, 0, 100};
  ASSERT_TRUE(nav.FindPath(from, to, corners));
  EXPECT_LT(std::hypot(corners.back().x - to.x, corners.back().z - to.z), 0.5f);
  bool throughLane = false;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    Vec3 a = corners[i - 1], b = corners[i];
    // The product is zero or negative when the two corners lie on different sides of z = 40 or on
    // it, so only a stretch of the path that reaches the line is looked at.
    if ((a.z - 40) * (b.z - 40) <= 0) {
      // t is how far along the stretch the line is met. From (-6, 30) to (-2, 50) in x and z it is
      // 0.5, so x there is -4 and the crossing lies inside the lane. If the path crosses more than
      // once, the last crossing decides.
      float t = (40 - a.z) / (b.z - a.z);
      throughLane = std::fabs(a.x + (b.x - a.x) * t) <= 6;
    }
  }
  EXPECT_TRUE(throughLane) << "the path crosses z = 40 outside the lane";
  // The spring behind bridge 0 is walled off while the bridge is locked.
  Vec3 spring = layout.buffZones[1].pos;
  corners.clear();
  // The result is not checked on purpose: what matters is where the corners end, which must be
  // more than 1.5 units short of the spring.
  nav.FindPath(layout.heroStart, spring, corners);
  ASSERT_FALSE(corners.empty());
  EXPECT_GT(std::hypot(corners.back().x - spring.x, corners.back().z - spring.z), 1.5f);
  // Inside a rock is off the mesh.
  Vec3 snapped;
  const RockData& rock = layout.rocks[0];
  // Asks for a point of the mesh within 5 units of the rock's centre. The point must lie at least
  // the rock's radius away, which shows that the rock is cut out of the mesh.
  ASSERT_TRUE(nav.SamplePosition(rock.pos, 5, snapped));
  EXPECT_GE(std::hypot(snapped.x - rock.pos.x, snapped.z - rock.pos.z), rock.radius);
}

TEST(WorldLayout, OnlyTheFightsContactsAreReported) {
  World w;
  // The layer pairs are set up along with the layout, so they can be asked for without running a
  // frame.
  BuildWorldLayout(w, Content()->scene, {false, false});
  auto& physics = engine::Physics::Of(w);
  using L = GameLayer;
  struct Pair {
    L a, b;
    bool on;
  };
  const Pair pairs[] = {
      {L::HeroShot, L::Enemy, true},     {L::HeroShot, L::BossHitbox, true},
      {L::HeroShot, L::Wall, true},      {L::EnemyShot, L::Hero, true},
      {L::Zone, L::Hero, true},          {L::Enemy, L::Hero, true},
      {L::HeroShot, L::Hero, false},     {L::EnemyShot, L::Enemy, false},
      {L::EnemyShot, L::Wall, false},    {L::Zone, L::Enemy, false},
      {L::FX, L::Hero, false},           {L::Enemy, L::Enemy, false},
      {L::HeroShot, L::HeroShot, false}, {L::Ground, L::Hero, false},
      {L::Default, L::Default, false},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(physics.LayersCollide(LayerIndex(p.a), LayerIndex(p.b)), p.on)
        << kLayerNames[LayerIndex(p.a)] << "/" << kLayerNames[LayerIndex(p.b)];
    // The same pair the other way round, because a contact must not depend on which of the two
    // layers is named first.
    EXPECT_EQ(physics.LayersCollide(LayerIndex(p.b), LayerIndex(p.a)), p.on);
  }
}

}  // namespace
