#include "content/ScreenAnchors.h"

namespace grimward {

namespace {

struct Edge {
  const char* path;
  engine::Vec2 anchor;  // 0..1 across the screen, (0.5, 0.5) its centre
};

constexpr engine::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kBottomRight{1, 0}, kRight{1, 0.5f};

const Edge kEdges[] = {
    {"TopBar", kTop},
    {"PanelInforWave", kTop},
    {"BossBar", kTop},
    {"txtKillEnemy", kTop},
    {"PanelButtonMenu", kBottom},
    {"PanelTutorial", kBottom},
    {"backHomeBtn", kBottomRight},
    {"testBt", kRight},
};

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

}  // namespace grimward
