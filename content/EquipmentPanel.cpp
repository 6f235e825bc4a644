/*
 * Builds the widgets of the equipment screen and stores references to them in the BackpackControl
 * it is given, which is how that component reaches them. Small helpers place a child by its centre
 * and size and add a label, a picture or a button; the Build functions use them for one region
 * each. Siblings made later lie over earlier ones, so the order of calls in BuildEquipmentPanel is
 * also the stacking order. The overlays start hidden, and no button gets a handler here.
 */
#include "content/EquipmentPanel.h"

#include <string>

#include "content/CombatHud.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "game/progression/UIEquipmentPanel.h"

namespace grimward {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::World;

namespace {

constexpr Color kCellBack{0.16f, 0.18f, 0.24f, 1};
constexpr Color kInner{0.1f, 0.11f, 0.15f, 1};
// Fully opaque, so an open overlay hides the widgets it covers.
constexpr Color kOverlay{0.05f, 0.06f, 0.09f, 1};
constexpr Color kConfirm{0.2f, 0.08f, 0.08f, 1};
constexpr Color kBadge{0.85f, 0.15f, 0.15f, 1};

// A placed child: its rect size and its position in the parent's centre frame.
GameObject& Put(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                bool active = true) {
  GameObject& go = w.CreateEmpty(name, &parent.transform());
  // The rect is centred on its position, so a child at x 300 with width 640 reaches from -20 to
  // 620 in the parent's frame.
  go.transform().rect = engine::RectData{{}, size, {0.5f, 0.5f}};
  go.transform().set_localPosition({at.x, at.y, 0});
  go.SetActive(active);
  return go;
}

// The text is left empty for labels whose words depend on the item or the hero; they are reached
// through the reference the caller keeps.
engine::Label& Text(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                    int fontSize, const std::string& text = {}) {
  auto& label = Put(w, parent, name, at, size).AddComponent<engine::Label>();
  label.fontSize = fontSize;
  label.text = text;
  return label;
}

engine::Image& Picture(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                       Color color, bool catchesPresses = false) {
  auto& image = Put(w, parent, name, at, size).AddComponent<engine::Image>();
  image.color = color;
  // Off unless asked for, so that a picture lying on a button, such as an item's icon, does not
  // take the press meant for the button.
  image.raycastTarget = catchesPresses;
  return image;
}

// The caption and the button sit on the same object, so the rect is both the text's area and the
// press area. A Ref is returned because the callers store it directly in a field.
Ref<engine::Button> Press(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                          const std::string& caption, int fontSize = 36) {
  GameObject& go = Put(w, parent, name, at, size);
  auto& label = go.AddComponent<engine::Label>();
  label.text = caption;
  label.fontSize = fontSize;
  return engine::RefTo(go.AddComponent<engine::Button>());
}

// A panel over the others: its background takes the presses meant for what is under it.
GameObject& Overlay(World& w, GameObject& parent, const std::string& name, Vec2 at, Vec2 size) {
  GameObject& go = Put(w, parent, name, at, size, false);
  // Unlike in Picture, raycastTarget keeps its default here; switching it off would let presses
  // through to the widgets below.
  auto& image = go.AddComponent<engine::Image>();
  image.color = kOverlay;
  return go;
}

// A piece as a cell or slot shows it: the level frame (the button's own picture), a dark
// inside, the item's picture and its level in the corner.
struct PieceLook {
  Ref<engine::Image> frame, icon;
  Ref<engine::Button> button;
  Ref<engine::Label> level;
};

// All sizes follow from side. For a slot of 130 the inside is 116, leaving 7 of the frame visible
// on each edge, the picture is 93.6 wide and raised by 6.5, and the level sits at (33, -45). The
// level's 60 by 36 box ends 2 units inside the frame at any side. The root must not already carry
// an Image or a Button, as both are added here.
PieceLook MakePieceLook(World& w, GameObject& root, float side, const char* levelName) {
  PieceLook look;
  look.frame = engine::RefTo(root.AddComponent<engine::Image>());
  look.button = engine::RefTo(root.AddComponent<engine::Button>());
  // Added before the icon and the level so that it lies under both.
  Picture(w, root, "Inner", {0, 0}, {side - 14, side - 14}, kInner);
  float pic = side * 0.72f;
  look.icon =
      engine::RefTo(Picture(w, root, "imItem", {0, side * 0.05f}, {pic, pic}, Color::white()));
  look.level =
      engine::RefTo(Text(w, root, levelName, {side / 2 - 32, -side / 2 + 20}, {60, 36}, 28));
  return look;
}

void BuildSlots(World& w, GameObject& panel, BackpackControl& bp,
                const std::vector<Color>& frames) {
  // Three slots left of the hero, three right of it, in slot order.
  for (int k = 0; k < EnumCount<typeItem>(); ++k) {
    // The loop counter is cast to the type, so this relies on typeItem's values running from 0
    // without gaps.
    auto type = static_cast<typeItem>(k);
    std::string name(EnumName(type));
    // The first three types fill the left column and the rest the right, going down in steps of
    // 145, which leaves 15 between slots of 130. Type 4 lands at x -125, y 190 - 145 = 45. A
    // seventh type would wrap to row 0 and cover type 3, so the layout holds six.
    Vec2 at{k < 3 ? -575.0f : -125.0f, 190.0f - 145.0f * static_cast<float>(k % 3)};
    GameObject& back = Put(w, panel, "Slot" + name, at, {130, 130});
    back.AddComponent<engine::Image>().color = kCellBack;
    // The slot's name shows while the slot is empty; the piece built after it has the same size as
    // the slot and covers the name once it is switched on.
    Text(w, back, "txtSlot", {0, 0}, {130, 40}, 28, name).color = {0.6f, 0.62f, 0.7f, 1};
    GameObject& piece = Put(w, back, "Piece", {0, 0}, {130, 130}, false);
    auto& slot = piece.AddComponent<UIItemChoice>();
    slot.ItemType = type;
    slot.ListFrame = frames;
    PieceLook look = MakePieceLook(w, piece, 130, "txtLv");
    slot.imFrame = look.frame;
    slot.btItem = look.button;
    slot.imItem = look.icon;
    slot.txtLv = look.level;
    // Added in enum order, the same order in which the slots are placed.
    bp.ListButtonChoice.push_back(engine::RefTo(slot));
  }
}

void BuildBackpackGrid(World& w, GameObject& panel, BackpackControl& bp) {
  Text(w, panel, "txtBackpack", {200, 340}, {500, 60}, 44, "Backpack");
  // Four cells a row; more rows than fit scroll inside the window.
  GameObject& window = Put(w, panel, "Backpack", {310, -50}, {640, 660});
  // Made without Put because its rect needs {0.5, 1} where Put fixes {0.5, 0.5}: the content hangs
  // from its top edge and grows downward.
  GameObject& content = w.CreateEmpty("Content", &window.transform());
  content.transform().rect = engine::RectData{{}, {640, 660}, {0.5f, 1}};
  auto& grid = content.AddComponent<engine::GridLayout>();
  grid.constraintCount = 4;
  // Four cells and three gaps make 4 * 148 + 3 * 16 = 640, exactly the window's width. A change to
  // the cell size or the spacing has to keep that sum, or the window must change with it.
  grid.cellSize = {148, 148};
  grid.spacing = {16, 16};
  auto& scroll = window.AddComponent<engine::ScrollView>();
  scroll.content = content.ref();
  // One cell plus one gap, 148 + 16, so a wheel step moves the grid by exactly one row.
  scroll.wheelStep = 164;
  // Cells have to go under the content, not the window, to be arranged by the grid and to scroll.
  bp.ParentUIItemBuy = content.ref();
}

// Makes a single column of rows and hands its object back through rowsParent, so the item panel
// and the hero panel can share the code with different fields.
void BuildRows(World& w, GameObject& parent, const char* name, Vec2 at,
               Ref<GameObject>& rowsParent) {
  // Room for eight rows, each 48 high with a gap of 4. There is no scrolling here, so a ninth row
  // would run past the bottom of the rect.
  GameObject& rows = Put(w, parent, name, at, {460, 8 * 52});
  auto& grid = rows.AddComponent<engine::GridLayout>();
  grid.constraintCount = 1;
  grid.cellSize = {460, 48};
  grid.spacing = {0, 4};
  rowsParent = rows.ref();
}

void BuildInforEquipment(World& w, GameObject& panel, BackpackControl& bp) {
  GameObject& info = Overlay(w, panel, "PanelInforEquipment", {300, -50}, {640, 700});
  bp.PanelInforEquipment = info.ref();
  bp.txtNameInforEquipment =
      engine::RefTo(Text(w, info, "txtNameInforEquipment", {-40, 290}, {520, 64}, 44));
  bp.btCloseInforEquipment =
      Press(w, info, "btCloseInforEquipment", {250, 290}, {110, 70}, "Close", 30);
  bp.imInforEquipment =
      engine::RefTo(Picture(w, info, "imInforEquipment", {-200, 150}, {150, 150}, Color::white()));
  bp.txtLvIFEquipment = engine::RefTo(Text(w, info, "txtLvIFEquipment", {-200, 45}, {200, 50}, 36));
  BuildRows(w, info, "ParentPropertiesE", {90, 30}, bp.ParentPropertiesE);
  // This button group and the one for a worn piece below sit at the same place and both start
  // hidden. They are meant as alternatives: shown together, their buttons would overlap.
  GameObject& own = Put(w, info, "PnbtInforEquipment", {0, -280}, {620, 100}, false);
  bp.PnbtInforEquipment = own.ref();
  bp.btUsedEquipment = Press(w, own, "btUsedEquipment", {-150, 0}, {260, 90}, "Equip");
  bp.btSellEquipment = Press(w, own, "btSellEquipment", {150, 0}, {260, 90}, "Sell");
  GameObject& worn = Put(w, info, "PnbtInforHeroes", {0, -280}, {620, 100}, false);
  bp.PnbtInforHeroes = worn.ref();
  bp.btRemoveEquipmentUsed = Press(w, worn, "btRemoveEquipmentUsed", {0, 0}, {300, 90}, "Unequip");
}

void BuildConfirmDestroy(World& w, GameObject& panel, BackpackControl& bp) {
  GameObject& confirm = Overlay(w, panel, "PanelConfirmDestroy", {0, 0}, {760, 380});
  // Replaces the colour Overlay has just set; the image is sure to be there because Overlay adds
  // it.
  confirm.GetComponent<engine::Image>()->color = kConfirm;
  bp.PanelConfirmDestroy = confirm.ref();
  bp.txtGemSell = engine::RefTo(Text(w, confirm, "txtGemSell", {0, 70}, {700, 90}, 40));
  bp.btOkSellEquipment = Press(w, confirm, "btOkSellEquipment", {-160, -90}, {260, 90}, "Sell");
  bp.btCancelDestroyEquipment =
      Press(w, confirm, "btCancelDestroyEquipment", {160, -90}, {260, 90}, "Cancel");
}

// The panel spans y -400 to -160, so while open it covers the Hero stats and Merge buttons at y
// -220 and -330 and takes their presses.
void BuildMerge(World& w, GameObject& panel, BackpackControl& bp) {
  GameObject& merge = Overlay(w, panel, "PanelMerge", {-350, -280}, {560, 240});
  bp.PanelMerge = merge.ref();
  Text(w, merge, "txtMerge", {0, 65}, {540, 70}, 30, "Three alike make one of the next level");
  bp.btFastMerge = Press(w, merge, "btFastMerge", {-130, -40}, {240, 90}, "Merge all");
  bp.btBackFastMerge = Press(w, merge, "btBackFastMerge", {130, -40}, {240, 90}, "Done");
}

void BuildInforHeroes(World& w, GameObject& panel, BackpackControl& bp) {
  // From x -640 to -60, exactly the outer edges of the two slot columns, so the backpack on the
  // right stays in view.
  GameObject& hero = Overlay(w, panel, "pnInforHeroes", {-350, -20}, {580, 760});
  bp.pnInforHeroes = hero.ref();
  Text(w, hero, "txtTitle", {-60, 320}, {400, 64}, 44, "Hero stats");
  bp.btCloseInforHeroes = Press(w, hero, "btCloseInforHeroes", {220, 320}, {110, 70}, "Close", 30);
  BuildRows(w, hero, "ParentPropertiesH", {0, 30}, bp.ParentPropertiesH);
}

}  // namespace

// The frames are captured by value, so the template does not depend on the caller's list staying
// alive.
engine::Prefab BackpackCellPrefab(std::vector<Color> frames) {
  return {"UIItemBuy", true, [frames](GameObject& root, World& w) {
            root.transform().rect = engine::RectData{};
            auto& cell = root.AddComponent<UIItemBuy>();
            cell.ListFrame = frames;
            // 148 equals the cellSize of the backpack grid; the two have to change together.
            PieceLook look = MakePieceLook(w, root, 148, "txtLevel");
            cell.imFrame = look.frame;
            cell.btItem = look.button;
            cell.imItem = look.icon;
            cell.txtLevel = look.level;
            GameObject& badge = Put(w, root, "imNotify", {52, 52}, {36, 36}, false);
            badge.AddComponent<engine::Image>().color = kBadge;
            // The badge lies over the cell's button, so it must let the press through to it.
            badge.GetComponent<engine::Image>()->raycastTarget = false;
            Text(w, badge, "txtNotify", {0, 0}, {36, 36}, 28, "!");
            cell.imNotify = badge.ref();
          }};
}

engine::Prefab StatRowPrefab() {
  return {
      "UIItemProperties", true, [](GameObject& root, World& w) {
        root.transform().rect = engine::RectData{};
        auto& row = root.AddComponent<UIItemProperties>();
        // The positions assume a row 460 wide, as BuildRows makes it: the picture covers x -222 to
        // -178 and the text x -170 to 230, the row's right edge.
        row.imItem = engine::RefTo(Picture(w, root, "imItem", {-200, 0}, {44, 44}, Color::white()));
        row.txtInfor = engine::RefTo(Text(w, root, "txtInfor", {30, 0}, {400, 48}, 30));
      }};
}

// Expects to run once per panel, since each call creates a new set of widgets and appends another
// set of slots to the backpack's list.
void BuildEquipmentPanel(World& w, GameObject& panel, BackpackControl& bp, const ItemsData& items) {
  Text(w, panel, "txtTitle", {-350, 340}, {500, 64}, 48, "Equipment");
  // The hero as the preview camera sees it, between the slots and under everything else.
  auto& view = Picture(w, panel, "HeroView", {-350, 45}, {300, 300}, Color::white());
  view.texture = kHeroPreviewTexture;
  view.gameObject().transform().SetAsFirstSibling();
  BuildSlots(w, panel, bp, items.levelFrames);
  BuildBackpackGrid(w, panel, bp);
  bp.btShowInforHeroes =
      Press(w, panel, "btShowInforHeroes", {-350, -220}, {260, 90}, "Hero stats");
  bp.btMerge = Press(w, panel, "btMerge", {-350, -330}, {260, 90}, "Merge");
  // The panels over the others, in the order they stack.
  BuildMerge(w, panel, bp);
  BuildInforHeroes(w, panel, bp);
  BuildInforEquipment(w, panel, bp);
  BuildConfirmDestroy(w, panel, bp);
  // The same frames as the slots use, so a piece keeps its look when it moves between the backpack
  // and a slot.
  bp.prUIItemBuy = BackpackCellPrefab(items.levelFrames);
  panel.AddComponent<UIEquipmentPanel>();
  bp.prItemProperties = StatRowPrefab();
}

}  // namespace grimward
