/*
 * Builds the tutorial's objects in the home scene and stores references to them in the Tutorial
 * component. BuildTutorial adds that component first, since each helper fills in some of its
 * fields. The guide line, guide, camera, target container, panel frame and hint all start
 * inactive, so nothing of the tutorial shows until they are switched on. The texts, pictures,
 * positions and target types come from the content set, while the canvas layout is fixed by the
 * constants below.
 */
#include "content/TutorialAssembly.h"

#include <string>

#include "content/EnemyAssembly.h"
#include "content/SceneContent.h"
#include "content/TemplateBuilder.h"
#include "engine/render/Components.h"
#include "engine/ui/Widgets.h"
#include "game/enemies/EnemyTutorial.h"

namespace grimward {

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

// The guide seen from in front, beside the hero's start.
constexpr Vec3 kCameraFromGuide{-1.5f, 3.2f, 8.5f};
// Both offsets share x = -1.5, so the view runs straight along z with the guide to one side of its
// centre. It drops 1.8 over 8.5, about 12 degrees downwards.
constexpr Vec3 kCameraLookAt{-1.5f, 1.4f, 0};

// Where a widget sits on the 1920 x 1080 canvas (origin at the centre, y up): the panel
// frame sits between the menu bar and the middle of the screen, the hint under the top bar;
// nothing overlaps, and at a portrait window's width (the canvas keeps its 1920 width) all of
// it stays on screen.
struct Spot {
  engine::Vec2 at, size;
  int fontSize = 0;
};
// Centred at y -235 and 330 high, the frame covers y -400 to -70 of a canvas that ends at -540.
constexpr Spot kFrame{{0, -235}, {1500, 330}};
constexpr Spot kPanel{{0, 0}, {1500, 330}};
// This spot and the next two are measured from the frame's centre, as kPanel fills the frame
// exactly. The picture ends at x -510 and the text starts at -470; the text's lower edge is at y
// -75 and the button's upper edge at -82. Moving or enlarging one of them uses up these small
// gaps.
constexpr Spot kPicture{{-610, 20}, {200, 200}};
constexpr Spot kText{{80, 40}, {1100, 230}, 44};
constexpr Spot kNext{{620, -120}, {220, 76}, 40};
constexpr Spot kHint{{0, 330}, {1200, 90}, 46};
constexpr engine::Color kFrameColor{0.08f, 0.09f, 0.12f, 0.94f};
constexpr engine::Color kHintColor{0, 0, 0, 0.55f};

GameObject& Widget(World& w, GameObject& parent, const std::string& name, const Spot& spot,
                   bool active = true) {
  GameObject& go = w.CreateEmpty(name, &parent.transform());
  go.transform().rect = engine::RectData{{}, spot.size, {0.5f, 0.5f}};
  go.transform().set_localPosition({spot.at.x, spot.at.y, 0});
  go.SetActive(active);
  return go;
}

engine::Label& AddText(GameObject& go, const std::string& text, const Spot& spot) {
  auto& label = go.AddComponent<engine::Label>();
  label.text = text;
  label.fontSize = spot.fontSize;
  return label;
}

void AddBackground(GameObject& go, engine::Color color) {
  auto& image = go.AddComponent<engine::Image>();
  image.color = color;
}

void BuildLine(World& w, Tutorial& t) {
  GameObject& go = w.CreateEmpty("LineRoad");
  auto& line = go.AddComponent<engine::LineRenderer>();
  line.width = 0.7f;
  line.color = {1, 0.85f, 0.25f, 0.85f};
  go.SetActive(false);
  t.LineRoad = engine::RefTo(line);
}

void BuildGuide(World& w, Tutorial& t, const ContentSet& content) {
  const TutorialData& data = content.tutorial;
  GameObject& guide = w.CreateEmpty("MasterHelp");
  guide.transform().set_position(data.guidePos);
  guide.transform().set_eulerAngles({0, 180, 0});  // facing the tutorial camera
  // Without a model the guide object is still made, so MasterHelp refers to an object either way.
  if (const TemplateData* model = content.Template(data.guideModel))
    BuildVisual(w, guide.transform(), model->visual);
  guide.SetActive(false);
  t.MasterHelp = guide.ref();

  GameObject& camObj = w.CreateEmpty("CamTutorial");
  camObj.tag = "MainCamera";
  auto& cam = camObj.AddComponent<engine::Camera>();
  cam.fieldOfView = 40;
  cam.depth = 1;  // over the map's camera while shown
  // The complement clears the Preview bit and leaves the other layers visible to this camera.
  cam.cullingMask = ~MaskOf(GameLayer::Preview);
  camObj.transform().set_position(data.guidePos + kCameraFromGuide);
  camObj.transform().LookAt(data.guidePos + kCameraLookAt);
  camObj.SetActive(false);
  t.CamTutorial = camObj.ref();
}

void BuildTargets(World& w, Tutorial& t, const ContentSet& content) {
  GameObject& parent = w.CreateEmpty("ParentEnemyDemo");
  // Switched off before the targets are added, so their components are put on and filled in while
  // inactive.
  parent.SetActive(false);
  t.ParentEnemyDemo = parent.ref();
  for (const DemoEnemyData& d : content.tutorial.demoEnemies) {
    const EnemyData* type = content.Enemy(d.type);
    // An unknown enemy type is skipped, which leaves fewer targets and does not stop the build.
    if (!type) continue;
    EnemyKind kind = EnemyKindFrom(content, *type);
    // The overrides go into this target's own kind. The content set is const here, so ordinary
    // enemies of the same type keep their values.
    if (d.healthDefault) kind.data.healthDefault = *d.healthDefault;
    if (d.damageDefault) kind.data.damageDefault = *d.damageDefault;
    GameObject& root = w.CreateEmpty("EnemyTutorial", &parent.transform());
    root.transform().set_position(d.pos);
    // The cast holds because the factory passed in adds an EnemyTutorial; change the two types
    // together.
    auto& e = static_cast<EnemyTutorial&>(BuildEnemyUnit(
        root, w, kind,
        [](GameObject& go) -> EnemyControl& { return go.AddComponent<EnemyTutorial>(); }));
    e.LevelEnemy = d.level;
    e.timeResetEnemy = content.tutorial.timeResetEnemy;
  }
}

void BuildPanels(World& w, Tutorial& t, GameObject& canvas, const TutorialData& data) {
  GameObject& frame = Widget(w, canvas, "PanelTutorial", kFrame, false);
  // Under the station and menu panels: one opened over the tutorial takes the taps.
  if (engine::Transform* first = canvas.transform().Find("PanelNPC1"))
    frame.transform().SetSiblingIndex(first->GetSiblingIndex());
  AddBackground(frame, kFrameColor);
  t.PanelTutorial = frame.ref();
  // ListPnUI follows the order of data.panels, so entry i shows step i. Each panel starts hidden
  // inside the hidden frame, so both must be active for a step to be seen.
  for (std::size_t i = 0; i < data.panels.size(); ++i) {
    GameObject& panel = Widget(w, frame, "PnUI" + std::to_string(i), kPanel, false);
    auto& picture = Widget(w, panel, "imPicture", kPicture).AddComponent<engine::Image>();
    picture.sprite = data.panels[i].image;
    picture.raycastTarget = false;
    AddText(Widget(w, panel, "txtInfo", kText), data.panels[i].text, kText);
    t.ListPnUI.push_back(panel.ref());
  }
  // One button serves all steps: it is a child of the frame, not of a panel, and is made after the
  // panels, which cover the same area.
  GameObject& next = Widget(w, frame, "BtNext", kNext);
  AddText(next, "Next", kNext);
  next.AddComponent<engine::Button>().onClick.Add([] {
    // Looks the tutorial up at the moment of the click, so a click without one does nothing.
    if (auto* tutorial = Tutorial::Instance()) tutorial->ClickNextTutorial();
  });
  GameObject& hint = Widget(w, canvas, "txtKillEnemy", kHint, false);
  AddBackground(hint, kHintColor);
  AddText(hint, data.hint, kHint);
  t.txtKillEnemy = hint.ref();
}

}  // namespace

Tutorial& BuildTutorial(World& w, GameObject& gameRoot, GameObject& canvas,
                        const ContentSet& content) {
  // Comes first because the helpers below write their references into it.
  auto& t = gameRoot.AddComponent<Tutorial>();
  BuildLine(w, t);
  BuildGuide(w, t, content);
  BuildTargets(w, t, content);
  BuildPanels(w, t, canvas, content.tutorial);
  // The lookups from here on are optional: an object that is not found leaves its reference unset.
  if (GameObject* stations = w.Find("prNPC")) t.prNPC = stations->ref();
  if (engine::Transform* play = canvas.transform().Find("PanelButtonMenu/Play"))
    t.btPlay = play->gameObject().ref();
  if (engine::Transform* menu = canvas.transform().Find("PanelButtonMenu"))
    t.menuBar = menu->gameObject().ref();
  return t;
}

}  // namespace grimward
