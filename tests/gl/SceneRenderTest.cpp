// A fight-like frame drawn through both contexts, checked where the scene says things are:
// units in their colours at their projected positions, shadows under them, lines, a health
// bar over a unit, poses from the animator, and instancing under load.
#include <memory>

#include "GlFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::Color;
using engine::Vec3;

// Makes a new material at each call, so two objects of one colour still have separate materials.
engine::MaterialRef Paint(Color c) {
  auto m = std::make_shared<engine::Material>();
  m->color = c;
  return m;
}

// The small scene most of these tests start from. The world owns the objects; the pointers are
// shortcuts into it and are valid as long as the Arena is.
struct Arena {
  engine::World world;
  engine::Camera* cam = nullptr;
  engine::GameObject *hero = nullptr, *enemy = nullptr;
  engine::Image* bar = nullptr;

  Arena() {
    auto& camGo = world.CreateEmpty("MainCamera");
    // Fourteen up, fourteen back and tilted down by 45 degrees, so the camera looks straight at
    // the origin, where the hero stands.
    camGo.transform().set_position({0, 14, -14});
    camGo.transform().set_eulerAngles({45, 0, 0});
    cam = &camGo.AddComponent<engine::Camera>();
    cam->fieldOfView = 40;
    auto& ground = world.CreateEmpty("Ground");
    ground.transform().set_localScale({60, 1, 60});
    ground.AddComponent<engine::MeshRenderer>().mesh = "plane";
    ground.GetComponent<engine::MeshRenderer>()->material = Paint({0.5f, 0.5f, 0.45f, 1});
    hero = &Unit("Hero", "Player", {0, 0, 0}, {0.2f, 0.4f, 1, 1});
    enemy = &Unit("Enemy", "Enemy", {4, 0, 3}, {1, 0.2f, 0.15f, 1});
    auto& line = world.CreateEmpty("GuideLine").AddComponent<engine::LineRenderer>();
    line.positions = {{-5, 0.2f, -3}, {-5, 0.2f, 5}};
    line.width = 0.5f;
    line.color = {1, 0.9f, 0.1f, 1};
    // A health bar hanging over the enemy on a world canvas.
    auto& canvas = world.CreateEmpty("UIHealth", &enemy->transform());
    canvas.transform().set_localPosition({0, 2.6f, 0});
    // Brings canvas units down to world units: the 200 by 40 bar becomes 2 by 0.4, centred 2.6
    // above the enemy's feet. As a child of the enemy the canvas moves with it.
    canvas.transform().set_localScale({0.01f, 0.01f, 0.01f});
    canvas.AddComponent<engine::Canvas>().mode = engine::Canvas::Mode::World;
    auto& fill = world.CreateEmpty("sliderHealth", &canvas.transform());
    fill.transform().rect = engine::RectData{{}, {200, 40}, {0.5f, 0.5f}};
    bar = &fill.AddComponent<engine::Image>();
    bar->color = {0.1f, 0.9f, 0.2f, 1};
    bar->filled = true;
    bar->set_fillAmount(0.5f);
  }

  // The root stands at the unit's feet and the visible body is a child raised by 0.9. The capsule
  // collider, 1.8 high around the same middle, reaches from the ground to 1.8.
  engine::GameObject& Unit(const char* name, const char* tag, Vec3 at, Color c) {
    auto& go = world.CreateEmpty(name);
    go.tag = tag;
    go.transform().set_position(at);
    auto& col = go.AddComponent<engine::Collider>();
    col.shape = engine::Collider::Shape::Capsule;
    col.center = {0, 0.9f, 0};
    col.radius = 0.5f;
    col.height = 1.8f;
    auto& body = world.CreateEmpty("Body", &go.transform());
    body.transform().set_localPosition({0, 0.9f, 0});
    body.transform().set_localScale({1, 0.9f, 1});
    auto& r = body.AddComponent<engine::MeshRenderer>();
    r.mesh = "capsule";
    r.material = Paint(c);
    return go;
  }
};

using SceneRender = GlTest;

TEST_P(SceneRender, UnitsLinesShadowsAndBarsShowWhereTheSceneHasThem) {
  Arena a;
  // One short step lets the new objects start before the first drawing.
  a.world.Step(1.0f / 64);
  Render(a.world, 640, 360);
  if (getenv("GL_TEST_PNG")) grimward::SavePng(getenv("GL_TEST_PNG"), 640, 360);
  // Makes sure the renderer really runs on the kind of context this run asked for.
  EXPECT_EQ(renderer->gles(), gles());
  // Units are sampled at half their height, and the line at z = 1, midway between its ends at -3
  // and 5.
  EXPECT_TRUE(Bluish(AtWorld(*a.cam, {0, 0.9f, 0}))) << AtWorld(*a.cam, {0, 0.9f, 0});
  EXPECT_TRUE(Reddish(AtWorld(*a.cam, {4, 0.9f, 3}))) << AtWorld(*a.cam, {4, 0.9f, 3});
  EXPECT_TRUE(Yellowish(AtWorld(*a.cam, {-5, 0.2f, 1}))) << AtWorld(*a.cam, {-5, 0.2f, 1});
  // Open ground is lit ground colour; next to the hero's feet it lies in its shadow.
  Rgb open = AtWorld(*a.cam, {2.5f, 0, -2.5f}), feet = AtWorld(*a.cam, {0.7f, 0, 0});
  EXPECT_GT(Brightness(open), 300) << open;
  // The feet sample lies 0.7 from the hero's middle, beyond the collider's radius of 0.5, so it
  // reads ground and not body. It must be at least a fifth darker: with open ground at 400, below
  // 320.
  EXPECT_LT(Brightness(feet), Brightness(open) * 8 / 10) << feet << " vs " << open;
  // The bar is half full: green on its left half, not on its right.
  Vec3 barAt = a.bar->transform().position();
  // The bar is 2 wide in the world, so half a unit to either side of its centre is the middle of
  // each half.
  EXPECT_TRUE(Greenish(AtWorld(*a.cam, barAt + Vec3{-0.5f, 0, 0})))
      << AtWorld(*a.cam, barAt + Vec3{-0.5f, 0, 0});
  EXPECT_FALSE(Greenish(AtWorld(*a.cam, barAt + Vec3{0.5f, 0, 0})));
  EXPECT_GE(renderer->stats().shadows, 2);
}

TEST_P(SceneRender, TheDeathClipsCurveLaysTheUnitDown) {
  Arena a;
  auto controller = std::make_shared<engine::AnimController>();
  // Turns the unit about z from 0 to 85 degrees over the first 0.6 seconds, slow at the start.
  engine::AnimCurve fall{"",
                         engine::AnimCurve::Property::Rotation,
                         engine::AnimCurve::Ease::In,
                         {{0, {}}, {0.6f, {0, 0, 85}}}};
  controller->layers.push_back({{{"idle", 1, true, {}}, {"die", 0.9f, false, {}, {fall}}}, 0, {}});
  // The unit is switched off while the Animator is added, so that it already has its controller
  // when it becomes active.
  a.enemy->SetActive(false);
  auto& anim = a.enemy->AddComponent<engine::Animator>();
  anim.controller = controller;
  a.enemy->SetActive(true);
  a.world.Step(1.0f / 64);
  // Near the top of the standing unit; this point is red while it stands and must be free once it
  // has fallen.
  const Vec3 head{4, 1.55f, 3};
  Render(a.world, 640, 360);
  EXPECT_TRUE(Reddish(AtWorld(*a.cam, head))) << AtWorld(*a.cam, head);
  anim.Play("die");
  // 80 steps of 1/64 are 1.25 seconds, longer than the clip's 0.9. The clip does not loop, so the
  // unit is drawn in its last pose.
  for (int i = 0; i < 80; ++i) a.world.Step(1.0f / 64);
  Render(a.world, 640, 360);
  EXPECT_FALSE(Reddish(AtWorld(*a.cam, head))) << AtWorld(*a.cam, head);
  // It lies on the ground to one side; the game state is untouched.
  bool left = Reddish(AtWorld(*a.cam, {2.9f, 0.35f, 3})),
       right = Reddish(AtWorld(*a.cam, {5.1f, 0.35f, 3}));
  // Turned by 85 degrees about the feet, the body's middle goes from 0.9 up to about 0.9 sideways
  // and 0.08 up. The samples lie 1.1 to each side, and either side will do.
  EXPECT_TRUE(left || right);
  // The fall exists only in the drawn pose: the transform that game code reads keeps its exact
  // position and rotation.
  EXPECT_EQ(a.enemy->transform().position(), (Vec3{4, 0, 3}));
  EXPECT_EQ(a.enemy->transform().rotation(), engine::Quat::identity());
}

TEST_P(SceneRender, ManyUnitsAndShotsDrawInAFewInstancedCalls) {
  Arena a;
  // Rows of twenty, one unit apart: number 45 stands at x = -5, z = 2.
  for (int i = 0; i < 300; ++i)
    a.Unit("E", "Enemy", {static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20)},
           {1, 0.2f, 0.2f, 1});
  // Rows of forty, half a unit apart: number 45 hangs at x = -7.5, z = 0.5. Every shot has a
  // material of its own, so drawing them together cannot depend on a shared one.
  for (int i = 0; i < 1000; ++i) {
    auto& shot = a.world.CreateEmpty("Bullet");
    shot.transform().set_position(
        {static_cast<float>(i % 40) * 0.5f - 10, 0.8f, static_cast<float>(i / 40) * 0.5f});
    shot.transform().set_localScale({0.3f, 0.3f, 0.3f});
    auto& r = shot.AddComponent<engine::MeshRenderer>();
    r.mesh = "sphere";
    r.material = Paint({1, 0.9f, 0.3f, 1});
  }
  a.world.Step(1.0f / 64);
  Render(a.world, 640, 360);
  const auto& s = renderer->stats();
  // The 302 are the 300 added here plus the Arena's hero and enemy. Shots add no shadows, and the
  // line and health bar are not counted as meshes, which gives 1605.
  EXPECT_EQ(s.meshInstances, 1 + 302 + 1000 + 302);  // ground, bodies, shots, shadows
  EXPECT_EQ(s.shadows, 302);
  // This limit fails as soon as drawing takes one call per object.
  EXPECT_LE(s.drawCalls, 8);
}

TEST_P(SceneRender, ParticleSystemsPuffAroundTheirObjectWhileActive) {
  Arena a;
  auto& fx = a.world.CreateEmpty("EFSpawn");
  fx.transform().set_position({-2, 0.5f, 2});
  auto& ps = fx.AddComponent<engine::ParticleSystem>();
  ps.startColor = {1, 0, 1, 1};
  ps.startSize = 1.5f;
  // About 0.3 seconds, time for some puffs to be out.
  for (int i = 0; i < 20; ++i) a.world.Step(1.0f / 64);
  // Nothing else in the Arena has this colour, so each matching pixel comes from the particles.
  auto magenta = [](Rgb c) { return c.r > 150 && c.b > 150 && c.g < 110; };
  Render(a.world, 640, 360);
  // The search box is 120 pixels square around a point 0.7 above the object, since the puffs
  // spread around it.
  engine::Vec3 s = a.cam->WorldToScreenPoint({-2, 1.2f, 2});
  EXPECT_GT(Count(s.x - 60, s.y - 60, s.x + 60, s.y + 60, magenta), 20);
  EXPECT_EQ(Count(0, 0, 640, 360, magenta),
            Count(s.x - 60, s.y - 60, s.x + 60, s.y + 60, magenta));  // only there
  // Rendered again without a step: switching the object off must be enough to remove puffs already
  // in the air.
  fx.SetActive(false);
  Render(a.world, 640, 360);
  EXPECT_EQ(Count(0, 0, 640, 360, magenta), 0);
}

TEST_P(SceneRender, MirroredPartsAndPlanesSeenFromBelowStillShow) {
  // Back faces are culled; a part scaled by -1 turns its winding inside out, and a plane has
  // only the one side.
  Arena a;
  auto& mirrored = a.world.CreateEmpty("Mirrored");
  mirrored.transform().set_position({-3, 1, 2});
  mirrored.transform().set_localScale({-1.5f, 1.5f, 1.5f});
  auto& r = mirrored.AddComponent<engine::MeshRenderer>();
  r.mesh = "box";
  r.material = Paint({1, 0, 1, 1});
  auto& roof = a.world.CreateEmpty("Upside down");
  roof.transform().set_position({2.5f, 0.5f, -1.5f});
  // Half a turn about x points the plane's one face at the ground, so the camera above sees its
  // back.
  roof.transform().set_eulerAngles({180, 0, 0});
  roof.transform().set_localScale({2, 1, 2});
  auto& rr = roof.AddComponent<engine::MeshRenderer>();
  rr.mesh = "plane";
  rr.material = Paint({0.1f, 0.9f, 0.9f, 1});
  a.world.Step(1.0f / 64);
  Render(a.world, 640, 360);
  Rgb box = AtWorld(*a.cam, {-3, 1, 2}), under = AtWorld(*a.cam, {2.5f, 0.5f, -1.5f});
  EXPECT_TRUE(box.r > 100 && box.b > 100 && box.g < 60) << box;
  // The limits are low because this asks whether the back shows at all, not how bright it is. The
  // low red rules out the ground, which would show if the plane were culled and has as much red as
  // green.
  EXPECT_TRUE(under.g > 30 && under.b > 30 && under.r < 30) << under;
}

TEST_P(SceneRender, APreviewCameraDrawsItsLayerIntoTheImageThatShowsItsTexture) {
  constexpr int kPreview = 10;
  Arena a;
  // Clears one bit, so the main camera still draws every layer but the preview's.
  a.cam->cullingMask = ~engine::LayerBit(kPreview);
  // A green model on the preview layer, in front of its own camera far off the map.
  auto& viewGo = a.world.CreateEmpty("PreviewCamera");
  viewGo.transform().set_position({100, 0, 0});
  auto& view = viewGo.AddComponent<engine::Camera>();
  view.fieldOfView = 30;
  view.cullingMask = engine::LayerBit(kPreview);
  // The name ties the two ends together: this camera draws into "Preview" and the Image below
  // shows the texture of that name.
  view.targetTexture = "Preview";
  auto& model = a.world.CreateEmpty("Model", &viewGo.transform());
  model.layer = kPreview;
  // As a child of the preview camera, four units ahead of it, the model stands at (100, 0, 4), far
  // from everything else.
  model.transform().set_localPosition({0, 0, 4});
  auto& r = model.AddComponent<engine::MeshRenderer>();
  r.mesh = "capsule";
  r.material = Paint({0.1f, 0.9f, 0.2f, 1});
  // The same layer inside the main view stays out of it.
  auto& hidden = a.world.CreateEmpty("HiddenModel");
  hidden.layer = kPreview;
  hidden.transform().set_position({-2, 1, 4});
  auto& hr = hidden.AddComponent<engine::MeshRenderer>();
  hr.mesh = "sphere";
  hr.material = Paint({0.1f, 0.9f, 0.2f, 1});
  auto& canvasGo = a.world.CreateEmpty("Canvas");
  canvasGo.transform().rect = engine::RectData{};
  canvasGo.AddComponent<engine::Canvas>();
  auto& panel = a.world.CreateEmpty("HeroView", &canvasGo.transform());
  // 600 wide and centred 500 left of the canvas's middle, so the picture does not cover the middle
  // of the main view.
  panel.transform().rect = engine::RectData{{}, {600, 600}, {0.5f, 0.5f}};
  panel.transform().set_localPosition({-500, 0, 0});
  panel.AddComponent<engine::Image>().texture = "Preview";
  a.world.Step(1.0f / 64);
  Render(a.world, 640, 360);
  // A second camera with a target texture must not be picked as the main one.
  EXPECT_EQ(grimward::gfx::Renderer::ActiveCamera(a.world), a.cam);
  const auto& t = panel.transform();
  // Read after Render, when these points come out in the frame's pixels. The second lies 280 left
  // of the centre, just inside the picture's edge at 300, where the model does not reach.
  engine::Vec3 c = t.TransformPoint({0, 0, 0}), edge = t.TransformPoint({-280, 0, 0});
  EXPECT_TRUE(Greenish(At(c.x, c.y))) << At(c.x, c.y);  // the model, in the picture's middle
  EXPECT_FALSE(Greenish(At(edge.x, edge.y))) << At(edge.x, edge.y);
  EXPECT_FALSE(Greenish(AtWorld(*a.cam, {-2, 1, 4}))) << AtWorld(*a.cam, {-2, 1, 4});
  // A hidden preview camera leaves the picture empty.
  viewGo.SetActive(false);
  // No step in between, so the last preview image must not linger in the panel.
  Render(a.world, 640, 360);
  EXPECT_FALSE(Greenish(At(c.x, c.y))) << At(c.x, c.y);
}

TEST_P(SceneRender, NoCameraDrawsOnlyTheBackgroundAndTheScreenUi) {
  engine::World world;
  auto& r = world.CreateEmpty("Box").AddComponent<engine::MeshRenderer>();
  // A strong red, so the pixel count below would notice the box if it were drawn without a camera.
  r.material = Paint({1, 0, 0, 1});
  Render(world, 320, 180);
  EXPECT_EQ(renderer->stats().meshInstances, 0);
  EXPECT_EQ(Count(0, 0, 320, 180, Reddish), 0);
}

// Runs every test once for each value of gles(), so both kinds of context have to pass the same
// checks.
INSTANTIATE_TEST_SUITE_P(Contexts, SceneRender, ::testing::Values(false, true), ContextName);

}  // namespace
