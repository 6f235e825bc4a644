#include "content/ScreenAnchors.h"

#include "engine/ui/ScreenFit.h"

namespace grimward {

namespace {

struct Edge {
  const char* path;
  engine::Vec2 anchor;  // 0..1 across the screen, (0.5, 0.5) its centre
};

constexpr engine::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kBottomRight{1, 0}, kTopRight{1, 1};

const Edge kEdges[] = {
    {"TopBar", kTop},
    {"PanelInforWave", kTop},
    {"BossBar", kTop},
    {"txtKillEnemy", kTop},
    {"PanelButtonMenu", kBottom},
    {"PanelTutorial", kBottom},
    {"backHomeBtn", kBottomRight},
    {"testBt", kTopRight},  // under the top bar, clear of a panel grown upright
};

// What grows on a screen held upright: the panels and dialogs, each by the box it shows (a
// dialog's dimmed backdrop is larger than the screen).
struct Grow {
  const char* path;
  engine::Vec2 fits;  // zero: the widget's own rect
};
const Grow kGrows[] = {
    {"PanelNPC1", {}},      {"PanelNPCDragon", {}},      {"PanelNPCEyed", {}},
    {"PanelEquipment", {}}, {"PanelNPCGift", {}},        {"PanelNPCMerchant", {}},
    {"PanelNPCWheel", {}},  {"PanelMision", {}},         {"PanelHeroes", {}},
    {"PanelShop", {}},      {"PanelSettings", {}},       {"PanelEndGame", {}},
    {"PanelWin", {}},       {"ConfirmHome", {760, 420}},
};
constexpr float kMostGrowth = 2;  // a small dialog stops at twice its size

// The canvas every widget is placed on.
constexpr engine::Vec2 kLaidOut{1920, 1080};

}  // namespace

void AnchorToScreenEdges(engine::GameObject& canvas) {
  for (const Edge& e : kEdges) {
    engine::Transform* t = canvas.transform().Find(e.path);
    if (!t || !t->rect) continue;  // a scene without it (a tool build)
    const engine::Vec3 at = t->localPosition();
    t->rect->anchor = e.anchor;
    t->rect->anchoredPosition = {at.x - (e.anchor.x - 0.5f) * kLaidOut.x,
                                 at.y - (e.anchor.y - 0.5f) * kLaidOut.y};
  }
}

void GrowPanelsUpright(engine::GameObject& canvas) {
  for (const Grow& g : kGrows) {
    engine::Transform* t = canvas.transform().Find(g.path);
    if (!t) continue;
    auto* fit = t->gameObject().GetComponent<engine::ScreenFit>();
    if (!fit) fit = &t->gameObject().AddComponent<engine::ScreenFit>();
    fit->portraitGrow = kMostGrowth;
    fit->fits = g.fits;
  }
}

}  // namespace grimward
