/*
 * Builds the map camera, the heroes' preview, the joystick, the floating hit text, the health bars
 * and the developer's test buttons. The widgets are put together from UiNode, which makes a child
 * with a rect, and Picture, which adds an image to it; a control component then receives refs to
 * the parts it drives. For the joystick and the boss bar the control sits on an object that stays
 * active while the visible part below it starts hidden.
 */
#include "content/CombatHud.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/render/Components.h"
#include "engine/ui/ScreenFit.h"
#include "engine/ui/Widgets.h"
#include "game/camera/CamReviewPlayer.h"
#include "game/camera/CamViewControl.h"
#include "game/camera/CameraControl.h"
#include "game/camera/Cmh.h"
#include "game/foundation/AutoHide.h"
#include "game/foundation/Layers.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hud/BossHealthTop.h"
#include "game/hud/HitRise.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIHealth.h"
#include "game/hud/testBt.h"
#include "game/hud/txtHit.h"

namespace grimward {

using engine::GameObject;
using engine::World;

namespace {

// Gives the child a rect first, since its size is set through it. The node keeps its parent's
// origin until a caller moves it.
GameObject& UiNode(World& w, GameObject& parent, const std::string& name, engine::Vec2 size) {
  GameObject& go = w.CreateEmpty(name, &parent.transform());
  go.transform().rect = engine::RectData{};
  go.transform().rect->size = size;
  return go;
}

// Returns the image so that callers can go on to set fill and touch behaviour.
engine::Image& Picture(GameObject& go, const char* sprite, engine::Color colour) {
  auto& image = go.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = colour;
  return image;
}

}  // namespace

CameraControl& BuildCameraRig(World& w, engine::Ref<GameObject> target) {
  GameObject& rig = w.CreateEmpty("CameraRig");
  // The ref may be empty; the rig then stays where it was created, while the control still gets
  // the ref.
  if (auto* t = target.get()) rig.transform().set_position(t->transform().position());
  // The camera hangs below the rig: CameraControl sits on the rig and reaches the camera through
  // Cam.
  GameObject& main = w.CreateEmpty("MainCamera", &rig.transform());
  auto& cam = main.AddComponent<engine::Camera>();
  cam.fieldOfView = CameraControl::kFovIdle;
  cam.cullingMask = ~MaskOf(GameLayer::Preview);  // the panels' hero models are not in the map
  auto& control = rig.AddComponent<CameraControl>();
  control.Target = target;
  control.Cam = engine::RefTo(cam);
#if GRIMWARD_DEV_TOOLS
  rig.AddComponent<Cmh>();  // off until a developer sets snap
#endif
  return control;
}

namespace {
// The preview camera sees only its own layer.
void OnPreviewLayer(GameObject& go) {
  // Marks the object and then, by recursion, everything below it. Children added later are not
  // covered, so it has to run after the model is built.
  go.layer = LayerIndex(GameLayer::Preview);
  const engine::Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) OnPreviewLayer(t.GetChild(i).gameObject());
}
}  // namespace

void BuildHeroPreview(World& w, GameObject& root, const std::vector<engine::Prefab>& looks) {
  auto& view = root.AddComponent<CamViewControl>();
  auto& review = root.AddComponent<CamReviewPlayer>();
  GameObject& preview = w.CreateEmpty("CamViewPlayer");
  auto& previewCam = preview.AddComponent<engine::Camera>();
  previewCam.fieldOfView = 30;
  // The counterpart of the map camera's mask, which leaves out just this layer: nothing on it
  // appears in both views.
  previewCam.cullingMask = MaskOf(GameLayer::Preview);
  previewCam.targetTexture = kHeroPreviewTexture;
  view.CamViewPlayer = preview.ref();
  // Every entry of looks adds one model, even one with nothing to build, so an index into
  // ListPlayer means the same hero as in looks.
  for (std::size_t i = 0; i < looks.size(); ++i) {
    GameObject& model = w.CreateEmpty("PreviewHero" + std::to_string(i), &preview.transform());
    // Each hero's own model, whole in the view and facing it; a capsule where it has none.
    if (looks[i].build) {
      model.transform().set_localPosition({0, -1.6f, 7});
      // The look is built on a child, which keeps the offset and the half turn on the outer object
      // apart from whatever the build does to its own root.
      looks[i].build(w.CreateEmpty("Look", &model.transform()), w);
    } else {
      model.transform().set_localPosition({0, -1, 4});
      model.AddComponent<engine::MeshRenderer>().mesh = "capsule";
    }
    model.transform().set_localEulerAngles({0, 180, 0});
    OnPreviewLayer(model);
    // Every model starts hidden, so one has to be activated before the preview shows a hero.
    model.SetActive(false);
    review.ListPlayer.push_back(model.ref());
  }
}

Joystick& BuildJoystick(World& w, GameObject& canvas, const JoystickData& settings) {
  // The area takes the screen's left part, full height, at any shape: on a 1920 x 1080
  // canvas its share of the width, and the layout keeps it so on any other.
  const engine::Vec2 screen{1920, 1080};
  // A share outside 0 to 1 in the settings is pulled back into range, so the area is never wider
  // than the canvas.
  const float share = engine::mathf::Clamp01(settings.touchArea);
  const float width = screen.x * share;
  GameObject& area = UiNode(w, canvas, "Joystick", {width, screen.y});
  // Positions count from the canvas centre. A share of 0.4 gives a width of 768 and x = (768 -
  // 1920) / 2 = -576, so the area runs from -960, the left edge, to -192.
  area.transform().set_localPosition({(width - screen.x) / 2, 0, 0});
  area.transform().rect->anchor = engine::Vec2{0, 0};
  area.AddComponent<engine::ScreenFit>().stretch = {share, 1};
  // Moves the area ahead of the canvas's other children, whether they were added before this call
  // or come later.
  area.transform().SetAsFirstSibling();
  // Takes touches but draws nothing.
  Picture(area, "", engine::Color::clear());
  GameObject& base = UiNode(w, area, "BGButton", {260, 260});
  // At rest where a left thumb lies: a share of the area in from its lower left corner.
  base.transform().rect->anchor = engine::Vec2{0.3f, 0.18f};
  auto& rest = base.AddComponent<engine::ScreenFit>();
  rest.place = true;
  // Neither picture takes touches, so a press on the base or the knob is left to the area beneath.
  Picture(base, "joystick_base", {1, 1, 1, 0.6f}).raycastTarget = false;
  GameObject& knob = UiNode(w, base, "stick", {120, 120});
  Picture(knob, "joystick_knob", {1, 1, 1, 0.9f}).raycastTarget = false;
  // Hides the base and the knob with it. The area stays active, as it takes the touches and
  // carries the Joystick.
  base.SetActive(false);

  auto& joy = area.AddComponent<Joystick>();
  // Dereferenced without a test, which holds because Picture has added an image to both objects
  // above.
  joy.base = engine::RefTo(*base.GetComponent<engine::Image>());
  joy.knob = engine::RefTo(*knob.GetComponent<engine::Image>());
  joy.rest = engine::RefTo(rest);
  joy.restriction = settings.restriction;
  joy.snapsBack = settings.snapsBack;
  joy.touchArea = area.ref();
  joy.BGButton = base.ref();
  joy.stick = knob.ref();
  return joy;
}

engine::Prefab HitTextPrefab() {
  return {"txtHit", true, [](GameObject& root, World&) {
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.mode = engine::Canvas::Mode::World;
            root.transform().rect = engine::RectData{};
            root.transform().rect->size = {200, 60};
            // At this scale the 200 x 60 canvas is 2 x 0.6 world units.
            root.transform().set_localScale({0.01f, 0.01f, 0.01f});
            auto& label = root.AddComponent<engine::Label>();
            label.fontSize = txtHit::kSizeNormal;
            label.outline = true;
            auto& hit = root.AddComponent<txtHit>();
            hit.txtvl = engine::RefTo(label);
            // HitRise and txtHit work on the same label, so a change to it by one is seen by the
            // other.
            root.AddComponent<HitRise>().label = engine::RefTo(label);
            auto& hide = root.AddComponent<AutoHidePool>();
            hide.type = PoolType::txtHit;
            hide.time = 0.8f;
          }};
}

// Hangs a world-space bar on a unit, at the given height above its origin. At a scale of 0.01 the
// 160 x 40 canvas measures 1.6 x 0.4 units on an unscaled unit.
UIHealth& BuildHealthBar(World& w, GameObject& unit, bool isShowHealth, bool autoHide,
                         float height) {
  GameObject& root = UiNode(w, unit, "UIHealth", {160, 40});
  root.transform().set_localPosition({0, height, 0});
  root.transform().set_localScale({0.01f, 0.01f, 0.01f});
  root.AddComponent<engine::Canvas>().mode = engine::Canvas::Mode::World;
  GameObject& panel = UiNode(w, root, "PnHealth", {160, 40});
  Picture(UiNode(w, panel, "Back", {160, 24}), "bar_back", {0, 0, 0, 0.7f});
  // The white bar is made before the coloured one and has the same size and place, so their order
  // decides which covers the other. Keep backdrop, slow bar, health bar.
  auto& slow = Picture(UiNode(w, panel, "sliderSlow", {156, 20}), "bar_fill", {1, 1, 1, 1});
  auto& health = Picture(
      UiNode(w, panel, "sliderHealth", {156, 20}), "bar_fill",
      isShowHealth ? engine::Color{0.2f, 0.85f, 0.2f, 1} : engine::Color{0.9f, 0.15f, 0.1f, 1});
  slow.filled = health.filled = true;
  slow.raycastTarget = health.raycastTarget = false;
  GameObject& number = UiNode(w, panel, "txtHealth", {160, 40});
  number.transform().set_localPosition({0, 34, 0});
  auto& text = number.AddComponent<engine::Label>();
  text.fontSize = 28;

  auto& bar = root.AddComponent<UIHealth>();
  bar.sliderHealth = engine::RefTo(health);
  bar.sliderSlow = engine::RefTo(slow);
  bar.PnHealth = panel.ref();
  bar.txtHealth = engine::RefTo(text);
  bar.isShowHealth = isShowHealth;
  bar.autoHide = autoHide;
  // The label exists and is wired in either case; only its object is switched off, so txtHealth
  // refers to a real label on bars without a number too.
  number.SetActive(isShowHealth);
  return bar;
}

BossHealthTop& BuildBossBar(World& w, GameObject& canvas) {
  GameObject& holder = UiNode(w, canvas, "BossBar", {900, 90});
  holder.transform().set_localPosition({0, 290, 0});
  auto& top = holder.AddComponent<BossHealthTop>();
  GameObject& panel = UiNode(w, holder, "PnBoss", {900, 90});
  // Only the panel is hidden. BossHealthTop is on the holder, which stays active, and reaches the
  // panel through its ref.
  panel.SetActive(false);
  Picture(UiNode(w, panel, "Back", {900, 34}), "bar_back", {0, 0, 0, 0.75f});
  // Slightly smaller than the backdrop, which leaves a rim of 5 at each end and 4 above and below.
  auto& fill = Picture(UiNode(w, panel, "Fill", {890, 26}), "bar_fill", {0.85f, 0.12f, 0.1f, 1});
  fill.filled = true;
  fill.raycastTarget = false;
  GameObject& caption = UiNode(w, panel, "txtBoss", {900, 50});
  caption.transform().set_localPosition({0, 44, 0});
  auto& name = caption.AddComponent<engine::Label>();
  name.fontSize = 40;
  name.color = {1, 0.88f, 0.7f, 1};
  name.outline = true;
  top.panel = panel.ref();
  top.fill = engine::RefTo(fill);
  top.name = engine::RefTo(name);
  return top;
}

#if GRIMWARD_DEV_TOOLS
testBt& BuildTestButtons(World& w, GameObject& canvas) {
  GameObject& panel = UiNode(w, canvas, "testBt", {300, 180});
  // With a width of 300 the right edge is at 805 + 150 = 955, just inside the 960 that is half of
  // a 1920 canvas.
  panel.transform().set_localPosition({805, 300, 0});  // right of the panels, on screen
  auto& tools = panel.AddComponent<testBt>();
  // Makes one button with its caption and returns refs to both, so that std::tie can store the
  // pair in the two matching fields.
  auto button = [&](const char* name, float y, const char* text) {
    GameObject& go = UiNode(w, panel, name, {300, 80});
    go.transform().set_localPosition({0, y, 0});
    Picture(go, "button", {0.2f, 0.2f, 0.2f, 0.8f});
    auto& label = UiNode(w, go, "txt", {300, 80}).AddComponent<engine::Label>();
    label.text = text;
    label.fontSize = 30;
    return std::pair{engine::RefTo(go.AddComponent<engine::Button>()), engine::RefTo(label)};
  };
  // Heights of 80 centred at 45 and -45 leave a gap of 10 between the buttons.
  std::tie(tools.btOneHit, tools.txtOneHit) = button("btOneHit", 45, "OneHit = False");
  std::tie(tools.btimmortal, tools.txtimmortal) = button("btimmortal", -45, "Immortal = False");
  return tools;
}
#endif

}  // namespace grimward
