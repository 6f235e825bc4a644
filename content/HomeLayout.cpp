/*
 * Places widgets that already exist by looking them up by path and applying tables of position,
 * size, background and font size. The canvas pass first creates a few decorative pictures, then
 * applies the shared panel shape, then the main table, and finally adds labels and views whose
 * places depend on those results. Lookups that fail are skipped silently, so a renamed widget
 * loses its layout without any error. Mission rows and login tiles have their own small tables,
 * applied to the root of each one.
 */
#include "content/HomeLayout.h"

#include <span>
#include <tuple>

#include "content/CombatHud.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

namespace grimward {

namespace {
using engine::Color;
using engine::Vec2;

// One table row. The position is local to the parent: TopBar at y 490 with height 100 spans 440 to
// 540, the top edge of the canvas, while its children count from the bar's own centre. A clear
// background or a font size of 0 means leave that property as it is.
struct Place {
  const char* path;  // relative to the root; "" is the root itself
  Vec2 at;
  Vec2 size;
  Color background = Color::clear();
  int fontSize = 0;
};

// Fills the background column in rows that go on to set a font size.
constexpr Color kNone = Color::clear();
constexpr Color kPanel{0.08f, 0.09f, 0.12f, 0.94f};
constexpr Color kBar{0, 0, 0, 0.45f};
constexpr Color kCell{0.16f, 0.18f, 0.24f, 1};

// Can be run again on the same objects: rects and images are reused when present and created when
// absent. Labels are never created here, so a font size on an object without one has no effect.
void Apply(engine::GameObject& root, std::span<const Place> places) {
  for (const Place& p : places) {
    engine::Transform* t = *p.path ? root.transform().Find(p.path) : &root.transform();
    if (!t) continue;  // layout follows the scene; a missing widget is not an error here
    if (!t->rect) t->rect = engine::RectData{};
    t->rect->size = p.size;
    t->set_localPosition({p.at.x, p.at.y, 0});
    engine::GameObject& go = t->gameObject();
    // A transparent background skips the image altogether, so a table row cannot make an existing
    // image invisible; LayoutHomeCanvas does that by hand for the tab mark.
    if (p.background.a > 0) {
      auto* img = go.GetComponent<engine::Image>();
      if (!img) img = &go.AddComponent<engine::Image>();
      img->color = p.background;
    }
    if (p.fontSize > 0)
      if (auto* l = go.GetComponent<engine::Label>()) l->fontSize = p.fontSize;
  }
}

// Reuses a grid the object already has, as the login list does, and overwrites its columns, cell
// and spacing.
void Grid(engine::GameObject& root, const char* path, int columns, Vec2 cell, Vec2 spacing) {
  engine::Transform* t = root.transform().Find(path);
  if (!t) return;
  auto* g = t->gameObject().GetComponent<engine::GridLayout>();
  if (!g) g = &t->gameObject().AddComponent<engine::GridLayout>();
  g->constraintCount = columns;
  g->cellSize = cell;
  g->spacing = spacing;
}

// A list longer than its window scrolls inside it: the object at path is the window, its
// child content the list.
void Scroll(engine::GameObject& root, const char* path, const char* content) {
  // The content is searched for under the window, so its path is relative to that window. If
  // either is missing, no scroll view is added.
  engine::Transform* t = root.transform().Find(path);
  engine::Transform* c = t ? t->Find(content) : nullptr;
  if (!c) return;
  auto* s = t->gameObject().GetComponent<engine::ScrollView>();
  if (!s) s = &t->gameObject().AddComponent<engine::ScrollView>();
  s->content = c->gameObject().ref();
}

// Between the top bar and the menu, clear of both.
const Vec2 kPanelSize{1300, 800};
// With the 120 x 80 close button this reaches x 650, the panel's right edge, and y 395, 5 below
// its top.
const Vec2 kClose{590, 355};

// Related rows must move together. The tab badge at (-368, 362) sits 4 units inside the top right
// corner of btMission, which ends at x -350 and y 380, and imChoice starts exactly on that tab.
// The wave and boss banners share one place. Confirmation backdrops are 8000 wide so that they
// reach past the canvas on all sides.
const Place kCanvas[] = {
    {"TopBar", {0, 490}, {1920, 100}, kBar},
    {"TopBar/txtGold", {-760, 0}, {280, 80}, kNone, 40},
    {"TopBar/txtGem", {-480, 0}, {240, 80}, kNone, 40},
    {"TopBar/icon_gold", {-870, 0}, {56, 56}},
    {"TopBar/icon_gem", {-580, 0}, {56, 56}},
    {"TopBar/txtLevelPlayer", {-200, 0}, {240, 80}, kNone, 40},
    {"TopBar/SliderEXP", {160, 0}, {420, 28}},
    {"TopBar/txtLevelPlay", {720, 0}, {120, 80}, kNone, 40},
    {"PanelButtonMenu", {0, -470}, {1860, 110}},
    // Badges sit inside the corner of what they mark and leave its presses to it.
    {"PanelButtonMenu/Missions/notifyMissions", {100, 24}, {44, 44}, {0.85f, 0.15f, 0.15f, 1}},
    {"PanelButtonMenu/Missions/notifyMissions/txtnumNotify", {0, 0}, {44, 44}, kNone, 28},
    // The fight's wave bar: the wave, the time left of it, the enemies still standing; the
    // banners of a new wave and of a boss show under it.
    {"PanelInforWave", {0, 380}, {760, 80}, kBar},
    {"PanelInforWave/TimerEnemy", {0, 0}, {760, 80}},
    {"PanelInforWave/TimerEnemy/txtInfor", {-255, 0}, {220, 70}, kNone, 36},
    {"PanelInforWave/TimerEnemy/slLeft", {35, 0}, {300, 22}},
    {"PanelInforWave/txtNumE", {300, 0}, {120, 70}, kNone, 40},
    {"PanelInforWave/TimerEnemy/efWave", {0, -140}, {760, 120}},
    {"PanelInforWave/TimerEnemy/efWave/txtWave", {0, 0}, {760, 120}, kNone, 80},
    {"PanelInforWave/TimerEnemy/efBoss", {0, -140}, {760, 120}},
    {"PanelInforWave/TimerEnemy/efBoss/txtBoss", {0, 0}, {760, 120}, kNone, 80},
    {"PanelInforWave/TimerEnemy/efBoss/imSkullL", {-175, 0}, {96, 96}},
    {"PanelInforWave/TimerEnemy/efBoss/imSkullR", {175, 0}, {96, 96}},
    {"backHomeBtn", {840, -470}, {200, 100}},
    {"PanelEndGame", {0, 0}, {900, 560}, kPanel},
    {"PanelEndGame/Band", {0, 272}, {900, 16}},
    {"PanelEndGame/txtTitle", {0, 150}, {800, 120}, kNone, 80},
    {"PanelEndGame/txtPaid", {0, 10}, {860, 70}, kNone, 40},
    {"PanelEndGame/BtRetry", {-180, -170}, {320, 110}},
    {"PanelEndGame/BtHome", {180, -170}, {320, 110}},
    {"PanelWin", {0, 0}, {900, 560}, kPanel},
    {"PanelWin/Band", {0, 272}, {900, 16}},
    {"PanelWin/txtTitle", {0, 180}, {800, 120}, kNone, 80},
    {"PanelWin/txtMapWin", {-50, 70}, {140, 80}, kNone, 44},
    {"PanelWin/txtLevelWin", {70, 70}, {100, 80}, kNone, 44},
    {"PanelWin/txtPaid", {0, -20}, {860, 70}, kNone, 40},
    {"PanelWin/BtNext", {-180, -170}, {320, 110}},
    {"PanelWin/BtHome", {180, -170}, {320, 110}},
    // Leaving a running fight asks first; the question dims and holds the screen behind it.
    {"ConfirmHome", {0, 0}, {8000, 8000}, {0, 0, 0, 0.55f}},
    {"ConfirmHome/imBox", {0, 0}, {760, 420}, {0.1f, 0.1f, 0.16f, 0.98f}},
    {"ConfirmHome/txtConfirm", {0, 80}, {700, 140}, kNone, 44},
    {"ConfirmHome/BtYes", {-160, -110}, {260, 90}},
    {"ConfirmHome/BtNo", {160, -110}, {260, 90}},
    {"PanelMision/btMission", {-480, 340}, {260, 80}},
    {"PanelMision/btLogin", {-200, 340}, {260, 80}},
    {"PanelMision/imChoice", {-480, 340}, {260, 80}},
    {"PanelMision/imChoice/imLine", {0, -50}, {240, 8}, {0.95f, 0.75f, 0.2f, 1}},
    {"PanelMision/notifyMissionsM", {-368, 362}, {28, 28}, {0.85f, 0.15f, 0.15f, 1}},
    {"PanelMision/notifyMissionsL", {-88, 362}, {28, 28}, {0.85f, 0.15f, 0.15f, 1}},
    {"PanelMision/PanelMissions", {0, -60}, {1200, 640}},
    {"PanelMision/PanelMissions/Content", {0, 0}, {1200, 640}},
    {"PanelMision/PanelLogin", {0, -60}, {1200, 640}},
    {"PanelMision/PanelLogin/txtTimeReset", {230, 380}, {520, 60}, kNone, 32},
    {"PanelMision/PanelLogin/Content", {0, -20}, {1200, 600}},
    {"PanelSettings/SliderSound", {0, 120}, {640, 40}},
    {"PanelSettings/SliderMusic", {0, 0}, {640, 40}},
    {"PanelSettings/btClose", kClose, {120, 80}},
    {"PanelSettings/contactBtn", {-180, -180}, {300, 90}},
    {"PanelSettings/BtReset", {180, -180}, {300, 90}},
    // The question dims and holds everything behind it until it is answered.
    {"PanelSettings/ConfirmReset", {0, 0}, {8000, 8000}, {0, 0, 0, 0.55f}},
    {"PanelSettings/ConfirmReset/imBox", {0, 0}, {760, 420}, {0.14f, 0.06f, 0.06f, 0.98f}},
    {"PanelSettings/ConfirmReset/txtConfirm", {0, 90}, {700, 90}, kNone, 44},
    {"PanelSettings/ConfirmReset/BtYes", {-160, -90}, {260, 90}},
    {"PanelSettings/ConfirmReset/BtNo", {160, -90}, {260, 90}},
};

// What a player reads on the buttons: their names are for the code.
struct Caption {
  const char* path;
  const char* text;
};
const Caption kCaptions[] = {
    {"PanelButtonMenu/btNewbie", "Newbie pack"},
    {"backHomeBtn", "Home"},
    {"PanelEndGame/BtHome", "Home"},
    {"PanelWin/BtHome", "Home"},
    {"PanelMision/btMission", "Missions"},
    {"PanelMision/btLogin", "Login"},
    {"PanelSettings/btClose", "Close"},
    {"PanelSettings/contactBtn", "Contact us"},
    {"PanelSettings/BtReset", "Reset progress"},
    {"PanelSettings/ConfirmReset/BtYes", "Yes"},
    {"PanelSettings/ConfirmReset/BtNo", "No"},
};

// Changes the text only if the object itself carries a label; a label on a child is not looked
// for.
void SetCaption(engine::GameObject& root, const char* path, const char* text) {
  if (engine::Transform* t = root.transform().Find(path))
    if (auto* l = t->gameObject().GetComponent<engine::Label>()) l->text = text;
}

const char* const kPanels[] = {"PanelNPC1",    "PanelNPCDragon",   "PanelNPCEyed", "PanelEquipment",
                               "PanelNPCGift", "PanelNPCWheel",    "PanelMision",  "PanelHeroes",
                               "PanelShop",    "PanelNPCMerchant", "PanelSettings"};

// The empty path sizes the row itself, equal to the grid cell set in LayoutHomeCanvas. The
// progress text spans y 15 to 47, just above the slider's top at 13 and inside the row's half
// height of 48. btClaim covers bgrClaim exactly.
const Place kRow[] = {
    {"", {0, 0}, {1180, 96}, kCell},
    {"txtName", {-330, 0}, {500, 80}, kNone, 34},
    {"txtGem", {20, 0}, {160, 80}, kNone, 34},
    {"slProcess", {250, 0}, {240, 26}},
    {"txtProcess", {250, 31}, {240, 32}, kNone, 26},
    {"bgrClaim", {480, 0}, {170, 76}, {0.3f, 0.3f, 0.34f, 0.8f}},
    {"btClaim", {480, 0}, {170, 76}},
};

// The target frame is a strip along the bottom edge: centred at -86 and 8 high, it ends at -90,
// half of the tile's 180.
const Place kTile[] = {
    {"", {0, 0}, {180, 180}, kCell},
    {"txtName", {0, 62}, {170, 40}, kNone, 28},
    {"imItem", {0, 6}, {70, 70}, {0.95f, 0.75f, 0.2f, 1}},
    {"txtVl", {0, -58}, {170, 40}, kNone, 28},
    {"imFrameTarget", {0, -86}, {180, 8}, {0.3f, 0.9f, 0.4f, 1}},
    {"imChoice", {60, 60}, {36, 36}, {0.3f, 0.9f, 0.4f, 1}},
};
}  // namespace

// A child picture made for the layout (under the object's other children when first).
void AddPicture(engine::GameObject& root, const char* parent, const char* name, bool first) {
  // Does nothing if the parent is missing or already has a child of this name, so a second layout
  // pass adds no duplicates. The new picture has no size or colour until a table row gives it one.
  engine::Transform* t = root.transform().Find(parent);
  if (!t || t->Find(name)) return;
  auto& go = root.world().CreateEmpty(name, t);
  go.transform().rect = engine::RectData{};
  go.AddComponent<engine::Image>().raycastTarget = false;
  if (first) go.transform().SetAsFirstSibling();
}

void LayoutHomeCanvas(engine::GameObject& canvas) {
  // The chosen tab is underlined: its mark, moved onto the tab, draws only the line under it.
  if (engine::Transform* mark = canvas.transform().Find("PanelMision/imChoice"))
    if (auto* image = mark->gameObject().GetComponent<engine::Image>()) {
      // The mark covers the whole 260 x 80 tab, so it must be both invisible and deaf to presses.
      // Its imLine child, centred at -50 and 8 high, starts 6 units below the tab's bottom at -40.
      image->color = Color::clear();
      image->raycastTarget = false;
    }
  // These two must exist before the main table is applied, since their size and colour come from
  // it. The box goes first among its siblings so that the question and buttons draw over it.
  AddPicture(canvas, "PanelMision/imChoice", "imLine", false);
  AddPicture(canvas, "PanelSettings/ConfirmReset", "imBox", true);
  for (const char* badge : {"PanelButtonMenu/Missions/notifyMissions",
                            "PanelMision/notifyMissionsM", "PanelMision/notifyMissionsL"})
    if (engine::Transform* t = canvas.transform().Find(badge)) {
      // Created here if absent, so that the later colour pass finds this image and leaves its
      // press setting alone.
      auto* image = t->gameObject().GetComponent<engine::Image>();
      if (!image) image = &t->gameObject().AddComponent<engine::Image>();
      image->raycastTarget = false;
    }
  for (const char* name : kPanels) {
    // Panels are 800 high around the centre, y -400 to 400. The top bar ends at 440 and the menu
    // begins at -415, which leaves gaps of 40 and 15.
    const Place p{name, {0, 0}, kPanelSize, kPanel};
    Apply(canvas, std::span(&p, 1));
    // Place keeps a bare pointer to the path, so the string needs a name that outlives the Apply
    // call. The settings panel has no child spelled this way; its btClose is handled by the
    // tables.
    std::string close = std::string(name) + "/BtClose";
    const Place c{close.c_str(), kClose, {120, 80}};
    Apply(canvas, std::span(&c, 1));
    SetCaption(canvas, close.c_str(), "Close");
  }
  Apply(canvas, kCanvas);
  // The map's number reads as one.
  if (engine::Transform* bar = canvas.transform().Find("TopBar"); bar && !bar->Find("txtMap")) {
    // Spans x 530 to 650, ending 10 units before the map number, which starts at 660.
    auto& go = canvas.world().CreateEmpty("txtMap", bar);
    go.transform().rect = engine::RectData{{}, {120, 80}, {0.5f, 0.5f}};
    go.transform().set_localPosition({590, 0, 0});
    auto& map = go.AddComponent<engine::Label>();
    map.text = "Map";
    map.fontSize = 40;
  }
  // What each volume slider sets, written before it.
  for (auto [slider, name, text] : {std::tuple{"SliderSound", "txtSound", "Sound"},
                                    std::tuple{"SliderMusic", "txtMusic", "Music"}})
    if (engine::Transform* panel = canvas.transform().Find("PanelSettings");
        panel && panel->Find(slider) && !panel->Find(name)) {
      auto& go = canvas.world().CreateEmpty(name, panel);
      go.transform().rect = engine::RectData{{}, {200, 60}, {0.5f, 0.5f}};
      // Read after the main table has moved the sliders, so each label lines up with its own. The
      // label ends at x -340 and the slider starts at -320.
      engine::Vec3 at = panel->Find(slider)->localPosition();
      go.transform().set_localPosition({-440, at.y, 0});
      auto& label = go.AddComponent<engine::Label>();
      label.text = text;
      label.fontSize = 40;
    }
  // The chosen hero as the preview camera sees it, on the left of the heroes and equipment
  // panels, under their own widgets.
  for (const char* panel : {"PanelHeroes", "PanelEquipment"})
    if (engine::Transform* t = canvas.transform().Find(panel); t && !t->Find("HeroView")) {
      auto& view = canvas.world().CreateEmpty("HeroView", t);
      view.transform().rect = engine::RectData{{}, {420, 420}, {0.5f, 0.5f}};
      view.transform().set_localPosition({-380, 20, 0});
      // First among its siblings, so the panel's texts and buttons draw over the picture; it also
      // ignores presses.
      view.transform().SetAsFirstSibling();
      auto& image = view.AddComponent<engine::Image>();
      image.texture = kHeroPreviewTexture;
      image.raycastTarget = false;
    }
  for (const Caption& c : kCaptions) SetCaption(canvas, c.path, c.text);
  // Seven buttons need 7 x 250 + 6 x 12 = 1822 units, which fits the 1860 wide menu. An eighth
  // button, or a wider cell, would not fit in this row.
  Grid(canvas, "PanelButtonMenu", 7, {250, 100}, {12, 0});
  // Six rows take 6 x 96 + 5 x 10 = 626 of the window's 640; a longer list needs the scroll view
  // added next.
  Grid(canvas, "PanelMision/PanelMissions/Content", 1, {1180, 96}, {0, 10});
  Scroll(canvas, "PanelMision/PanelMissions", "Content");
  // Six tiles and five gaps make 1180, inside the 1200 wide list.
  Grid(canvas, "PanelMision/PanelLogin/Content", 6, {180, 180}, {20, 20});
}

// Call this once the row's children exist, since it finds them by name.
void LayoutMissionRow(engine::GameObject& row) {
  Apply(row, kRow);
  SetCaption(row, "btClaim", "Claim");
}
void LayoutLoginTile(engine::GameObject& tile) { Apply(tile, kTile); }

}  // namespace grimward
